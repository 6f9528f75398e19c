#pragma once

#include <string>

namespace vexa::engine {
class Converter;
}

namespace vexa::pipeline {

class MessageSink;

// Reads hr.dat (keys) and kw.dat (values) from directory into the converter's DictGroup and
// indexes it. When either file is missing, nothing is read, the missing-files message is shown
// with the critical-stop icon and false is returned: start-up must end. A short or unreadable
// file stops the reading silently; the rows read so far keep their items.
bool LoadDataFiles(engine::Converter& converter, const std::string& directory,
                   MessageSink& messages);

}  // namespace vexa::pipeline

#include "converter.h"

namespace vexa::engine {

Converter::Converter() {
    // A fresh converter is ready to convert: the letter tables are filled, the dictionary has
    // the shape of the data files with every row empty, and the archaic rows are hidden as the
    // default of the old-character option asks.
    LoadJamoTables();
    clearDictionary();
    SetArchaicLimits(OldCharacterOption);
}

}  // namespace vexa::engine

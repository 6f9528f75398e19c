#include "helptexts.h"

namespace vexa::platform {

QString helpOnHelpPage(const QString& helpFile) {
    return QString::fromUtf8(R"(<html><head><title>ヘルプの使い方</title></head><body>
<h1>ヘルプの使い方</h1>
<p>このウィンドウには Sorimun のヘルプが表示されます。ヘルプを読みながら、Sorimun の
ウィンドウを使うこともできます。</p>
<h2>読み進める</h2>
<ul>
<li>スクロール・バー、マウスのホイール、↑ ↓ キー、Page Up ／ Page Down キーで上下に動かします。</li>
<li>Ctrl+Home でページの先頭へ、Ctrl+End で末尾へ移ります。</li>
<li>Ctrl を押しながらホイールを回すか、Ctrl++ ／ Ctrl+- で文字を大きく ／ 小さくできます。</li>
<li>文字をマウスで選んで Ctrl+C を押すと、コピーできます。</li>
</ul>
<h2>リンク</h2>
<p>下線の付いた文字はリンクです。クリックすると、同じページの中のその項目へ移ります。
Tab キーでリンクを選び、Enter キーで移ることもできます。「目次へ戻る」でページの初めの目次へ戻ります。
ほかのファイルやインターネットへのリンクはたどりません。</p>
<h2>ボタン</h2>
<ul>
<li><b>目次</b>：ヘルプ・ファイルを読み直して、初めから表示します。</li>
<li><b>ヘルプの使い方</b>：このページを表示します。</li>
<li><b>閉じる</b>：このウィンドウを閉じます（Esc キー、ウィンドウの閉じるボタンでも閉じます）。
Sorimun を終了するときにも閉じます。</li>
</ul>
<h2>ヘルプ・ファイルの場所</h2>
<p>ヘルプは、Sorimun の作業ディレクトリにあるファイル vexa.hlp（UTF-8 の HTML）です。
今のヘルプ・ファイル：</p>
<p><code>%1</code></p>
<p>このファイルがないと、「ヘルプ(H)」→「目次(C)」でメッセージが表示されます。そのときは、
インストール先の share/sorimun フォルダ、またはソースの data フォルダから vexa.hlp を
作業ディレクトリにコピーしてください。</p>
</body></html>
)")
        .arg(helpFile.toHtmlEscaped());
}

QString unreadableHelpFilePage(const QString& helpFile) {
    return QString::fromUtf8(R"(<html><head><title>Sorimun ヘルプ</title></head><body>
<h1>ヘルプ・ファイルを読めません</h1>
<p><code>%1</code></p>
<p>vexa.hlp を Sorimun の作業ディレクトリに入れて、「目次」を押してください。</p>
</body></html>
)")
        .arg(helpFile.toHtmlEscaped());
}

}  // namespace vexa::platform

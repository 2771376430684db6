#pragma once

#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// The folder of the authorised fiscal XML files, their backup into COPIAS/XML.zip and its restore.
namespace tavil::shared {

// The XML folder (the setting CAMINHO_XML) with a trailing "/"; the program's folder when the setting is
// empty or the folder is gone (then AvisaPastaXMLInvalida runs).
QString PastaXML();

// The notice shown when the user changes or clears the XML folder in a settings window: the old files must
// follow to the new folder (two paragraphs parted by an empty line).
inline const QString kAvisoMudancaPastaXML = QStringLiteral(
    "Ao alterar o diretório dos arquivos XML, certifique-se de que todos os arquivos antigos sejam copiados "
    "para o novo local.\r\n\nOs XMLs antigos deverão estar na nova pasta para que seja possível a "
    "reimpressão desses documentos, envio de email, backup dos XMLs, entre outros processos que utilizem "
    "esses arquivos.");

// Warns that the configured XML folder is gone and clears CAMINHO_XML (on `conexao`, or the main
// connection when null).
void AvisaPastaXMLInvalida(platform::db::Connection *conexao = nullptr);

// The file patterns of the backup, relative to the XML folder with "/" between folders: the lines of
// "dia.cop" in the program's folder (a "\" read as "/") when it exists, else the built-in list.
QStringList PadroesCopiaXML();

// The files of `pasta` that a pattern names. Folder names and the file pattern ("*" and "?" wildcards)
// match ignoring letter case; only files of the last folder are taken (folders are not entered).
QStringList ArquivosDoPadrao(const QString &pasta, const QString &padrao);

// Zips the XML files named by the patterns that contain ".xml" into <program folder>/COPIAS/XML.zip,
// entries named relative to the XML folder. Nothing when CAMINHO_XML is empty; a missing folder is warned
// about (AvisaPastaXMLInvalida). Raises ErroArquivo as CompactaArquivos does. The setting is read on
// `conexao` (a worker thread's own), or on the main connection when null.
void CopiaSegurancaXML(platform::db::Connection *conexao = nullptr);

struct ResultadoRestauracaoXML
{
    int restaurados = 0; // XML files written
    int ignorados = 0;   // entries skipped: not ".xml", a link, or a path leaving the folder
};

// Unpacks the XML files of "XML.ZIP" (letter case ignored) of the program's folder into that folder. Only
// ".xml" entries whose paths stay inside the folder are written; links and every other entry are skipped
// and counted. No archive: nothing. An unreadable archive counts nothing restored.
ResultadoRestauracaoXML RestauraCopiaXML();

} // namespace tavil::shared

#pragma once

#include <QString>
#include <QStringList>

// Zip archives of files, the label-template list, text logs and the internet cache.
namespace tavil::shared {

// Writes the files into a new zip archive (an existing one is replaced), Deflate compressed. Each entry
// is named after the file's path with every occurrence of `pastaBase` + "/" removed when a base folder is
// given, else after the file name alone. The archive's folder is created (one level) when missing; when
// that fails ErroArquivo "Não foi possível criar o diretório de backup em: <folder>" is raised. An empty
// list writes no archive. A file that cannot be read, or a name that would leave the archive's folder
// when extracted, raises ErroArquivo and leaves no archive.
void CompactaArquivos(const QStringList &arquivos, const QString &arquivoZip, const QString &pastaBase);

// The label templates: the files of the folder "EtiquetasFR" of the local folder (`PastaLocal`; top level
// only) whose extension is exactly ".fr3", each as `PastaLocal` + "EtiquetasFR/<name>"; empty when the folder
// is missing.
QStringList ListaModelosEtiquetaFR();

// Appends to <pasta>/<nome with its extension replaced by ".txt"> (folder and file created when missing)
// the current date and time, ":", a carriage return and the text, then a line of 70 "-". A name holding
// a folder part ("/", "\" or "..") is refused: ErroArquivo, nothing written.
void GravaLogTexto(const QString &pasta, const QString &nome, const QString &texto);

// The system keeps no internet cache of its own on Linux: nothing to clear.
void LimpaCacheInternet();

// True when a process of this user runs the executable (file name or full path, letter case ignored).
bool ProcessoAtivo(const QString &executavel);

} // namespace tavil::shared

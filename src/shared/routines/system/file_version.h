#pragma once

#include <QString>

// Version information of program files. Each program carries its version and description as texts
// stamped into the binary when it is built (the version given to CMake as TAVIL_VERSION_TEXT); they are
// read back from any program file of the system by name.
namespace tavil::shared {

inline constexpr int kInfoDescricaoArquivo = 2; // FileDescription
inline constexpr int kInfoVersaoArquivo = 3;    // FileVersion

// The description (kind 2) or the version (kind 3) stamped into a program file. Any other kind, a file
// without the stamp, a file that cannot be read: an empty text (never raises).
QString LeInformacaoVersao(const QString &arquivo, int tipo);

// The version stamped into the running program ("2024.1.50.0").
QString VersaoProgramaEmbutida();

// The running program's executable (full path) and its file name alone.
QString ExecutavelPrograma();
QString NomeArquivoPrograma();

// "v2024.1.50.0": the four numbers of a version text (major, minor, release, build; missing numbers are
// 0); empty when the text holds no number.
QString VersaoNumerica(const QString &versao);

} // namespace tavil::shared

#pragma once

#include <functional>

#include <QString>

// The model files of the labels: report definitions (the engine's JSON definition files) named "*.fr3"; a
// file whose name holds "_Kv.fr3" is a standard model shipped with the system. The label form lists them
// by their display name (the report's name inside the file) and copies, deletes and renames them here.
namespace tavil::shared {

// True when the file name holds "_Kv.fr3" (case counts).
bool EhModeloPadrao(const QString &arquivo);

// The display name of a model: the report's name inside the file, or, when it has none (or the file is no
// definition of ours), the file name without its folder, every "_" a blank and ".fr3" removed.
QString NomeModeloRelatorio(const QString &caminho);

// Sets the report's name inside the file to the caption (every "_" a blank, ".fr3" removed) and saves the
// file in place. False when the file cannot be read as a definition or written (it is then left as it was).
bool RenomeiaRelatorioFR(const QString &caminho, const QString &legenda);

// Copies a model to the first free name: first the path with "_Kv.fr3" turned into ".fr3", then the path
// with ".fr3" turned into "_2.fr3", "_3.fr3", ...; the copy's report takes a name made from its file name.
// Returns the new path; empty when the copy failed (nothing is overwritten).
QString DuplicaModeloEtiqueta(const QString &origem);

// Deletes a model after asking; a standard model is refused ("Não é possível excluir um modelo padrão").
// True when the file was deleted.
bool ExcluiModeloEtiqueta(const QString &caminho);

// Asks for a text: the title, the prompt and, in `valor`, the proposal; the answer is left in `valor`
// (cancelling keeps the proposal).
using PerguntaNomeModelo =
    std::function<void(QString &valor, const QString &titulo, const QString &pergunta)>;

// Renames a model: a standard model is refused ("Não é possível renomear um relatório padrão."); the name is
// asked ("Renomear", "Informe o novo nome da etiqueta " and the prefix) proposing the current one (without
// ".fr3" and the prefix); the file becomes prefix + answer + ".fr3" in the same folder and its report takes
// the answer as its name. The answer is a file name only: one that is empty or holds "/" or ".." is refused
// with a message. Returns the new path; empty when nothing was renamed (the same name, a refusal, or a move
// that failed, which keeps the old file and shows a message).
QString RenomeiaModeloEtiqueta(const QString &caminho, const QString &prefixo,
                               const PerguntaNomeModelo &pergunta);

} // namespace tavil::shared

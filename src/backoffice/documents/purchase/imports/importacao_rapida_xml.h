#pragma once

#include <functional>

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The ways a supplier's document reaches the import window by its access key ("Importação rápida") and the
// recognition of an import declaration among the files the user picks ("Importar via XML").
namespace tavil::backoffice {

struct TAmbienteImportacaoRapida
{
    // Shows (a text) or closes (empty) the wait popup.
    std::function<void(const QString &)> aguarde;
};

// The distribution file of `chave`, found or fetched: the key's file when it exists (no query); the XML
// kept with its events, written to the file; else the distribution's answer by key written to the file,
// and when it is only a summary, the "Confirmação da Operação" sent and the full document asked for again
// (kept in the event rows) and written over it. Empty when nothing came (the reason was shown); an empty key
// shows "Chave não informada!", a key that is not valid the key check's message, and nothing is looked for.
QString LocalizaXMLPorChave(platform::db::Connection &conexao, const QString &chave,
                            const TAmbienteImportacaoRapida &ambiente = {});

// EhDeclaracaoImportacao: true when the file's document element is "ListaDeclaracoes" (a customs broker's
// import declaration); false for anything else, also a file that cannot be read or has a DTD.
bool EhDeclaracaoImportacao(const QString &arquivo);

} // namespace tavil::backoffice

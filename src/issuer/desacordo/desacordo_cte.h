#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QString>

#include "platform/core/datetime.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::fiscal::cte {
class TFscCTe;
struct TInfEventoCollectionItem;
} // namespace tavil::fiscal::cte

// The service-disagreement event that a store taking a transport service sends about a CT-e issued for it:
// the key refused before anything is built, the event filled on the component, the answer judged and the
// registered events kept in TB_DESACORDO_CTE.
namespace tavil::issuer {

inline constexpr const char *kObservacaoDesacordo = "Prestação do Serviço em Desacordo";

// The refusal of a key typed or read: empty "Favor informar a chave de um CT-e"; not 44 digits, a wrong
// check digit or first digits that are no state "Favor informar uma chave válida".
std::optional<QString> RecusaChaveDesacordo(const QString &chave);

// Clears the component's events and adds the disagreement: sequence 1, the authority of the key's state,
// the key, the store's CNPJ, the time given and the fixed observation.
void PreparaEventoDesacordo(fiscal::cte::TFscCTe &cte, const QString &chave, const QString &cnpjLoja,
                            platform::TDateTime agora);

// What the answer means for the store.
struct TResultadoDesacordo
{
    bool registrar = false; // a registered event (134, 135 or 136) for the sent key
    QString protocolo;
    QString mensagem; // what the window shows
};
// Judges the event's answer after a send: only a registered result of the sent key is kept; 134 and 136
// are kept too (each a registered event with its protocol) with the authority's reason shown.
TResultadoDesacordo AvaliaRespostaDesacordo(const fiscal::cte::TInfEventoCollectionItem &evento,
                                            int cStatLote, const QString &xMotivoLote);

// The store's CNPJ (the first row of V_EMITENTE), empty when there is none.
QString CNPJEmitenteDesacordo(platform::db::Connection &conexao);

// "Processar Desacordo" after the key was accepted: the component configured (ConfiguraComponenteCTe, the
// web-service state of the key's first digits), the event prepared with the store's CNPJ and `agora`, sent
// as batch 1, the answer judged and a registered event recorded with the date of `agora`. The component's
// errors (certificate, communication, schema, a refusal) raise and nothing is recorded.
TResultadoDesacordo ProcessaDesacordoCTe(fiscal::cte::TFscCTe &cte, platform::db::Connection &conexao,
                                         const QString &chave, platform::TDateTime agora);

struct TDesacordoCTe
{
    int id = 0;
    QString chave;
    QString protocolo;
    QDate dataEvento;
};

// Inserts a row (the database gives the ID) with statement parameters in a transaction of its own.
void GravaDesacordoCTe(platform::db::Connection &conexao, const QString &chave, const QString &protocolo,
                       const QDate &data);
// Every row, the newest first.
QList<TDesacordoCTe> CarregaDesacordosCTe(platform::db::Connection &conexao);

} // namespace tavil::issuer

#pragma once

#include <optional>

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include "backoffice/registrations/registry_lookups/lookup_settings.h"

namespace tavil::platform::db {
class Connection;
}

// The maker's paid registry-data query (Verikon) without widgets: the request, the reading of its answer
// into the view's fields, the formatting helpers and what "Utilizar" writes into the customer's or the
// supplier's record. Answers are read with the JSON library; a missing or null member leaves its field
// empty; an empty or unreadable answer gives a clear message instead of the view.
namespace tavil::backoffice {

// "/api/verikon/consulta" (or the test path) on the configured host.
QString UrlConsultaVerikon(const TServicosConsulta &servicos);
// {"documento": "<digits>","emitente": "<digits>"}
QByteArray CorpoConsultaVerikon(const QString &cnpjEmitente, const QString &documento);
// POST over verified TLS; the answer body, the error body for 400 and 402, empty for another HTTP status.
// Failures to reach the service raise platform::net::HttpError.
QString EnviaConsultaVerikon(const QString &cnpjEmitente, const QString &documento,
                             const TServicosConsulta &servicos);

// The value of a key: with `membro` the member of the object (or of the array element); with `indice` >= 0
// the key is an array and elements 0..indice are read, the last non-null kept; empty when absent or null.
QString LeValorJson(const QString &resposta, const QString &chave, const QString &membro = {},
                    int indice = -1);

QString FormataData(const QString &texto);
QString FormataCEP(const QString &texto);
QString FormataTelefone(const QString &texto, const QString &tipoFone);
QString FormataValor(const QString &texto);
QString ConversaoTipo(const QString &texto);
QString ConversaoSexo(const QString &texto);

// The view after the query: which panel, the fields by caption, the balance, the error link and whether
// "Utilizar" is allowed; `mensagem` is shown before the view (empty: none); `exibir` false when the answer
// cannot be read (the view is not shown).
struct TRetornoVerikon
{
    bool exibir = false;
    bool pessoaJuridica = false;
    bool utilizar = true;
    QString mensagem;
    QString saldo;
    QString erro;
    QString urlErro;
    QMap<QString, QString> campos; // by the captions of the panel
};

TRetornoVerikon LeRetornoVerikon(const QString &documento, const QString &resposta);

// What "Utilizar" writes: `tipo` "Cliente" or "Fornecedor"; `observacao` the record's current notes.
// The municipality is the row of TB_CIDADE_SIS whose name and state equal the shown ones exactly.
struct TUsoVerikon
{
    QVariantMap colunas;
    int idCidade = 0; // 0: not found (the record keeps its municipality)
    QString uf;
};
TUsoVerikon UtilizaDadosVerikon(platform::db::Connection &conexao, const TRetornoVerikon &retorno,
                                const QString &tipo, const QString &observacao);

} // namespace tavil::backoffice

#pragma once

#include <QDate>
#include <QString>

namespace tavil::platform::db {
class Connection;
} // namespace tavil::platform::db

// The cancellation of a receivable as the receivables list offers it (and the card reconciliation uses):
// refused for a rental's receivable not yet received and for one already received; asked first; then
// SP_EXCLUI_CR and its audit row in one transaction.
namespace tavil::backoffice {

struct ContaParaCancelar
{
    int ID_CTAREC = 0;
    QString INV_REFERENCIA;
    QDate DT_BAIXA;
    QString DOCUMENTO;
};

// True when the receivable was cancelled ("Registro excluído com sucesso."); false after the refusal, any
// answer but Yes to "Confirma o cancelamento da conta <document>?" or a failed write ("Não foi possível gravar os dados.",
// nothing kept).
bool Excluir_ContaReceber(platform::db::Connection &conexao, const ContaParaCancelar &conta, qint16 idFuncionario,
                          const QString &build);

struct ContaPagarParaCancelar
{
    int ID_CTAPAG = 0;
    QString TIP_CTAPAG; // "A" typed by hand, "D" of a document kind that may be cancelled, "F" fixed
    QDate DT_BAIXA;
    QString DOCUMENTO;
};

// The payables list's "Excluir": a fixed payable, one of a fiscal document (kind not "A" or "D") and a paid one
// are refused; only a Yes to "Confirma o cancelamento da conta <document>?" goes on; a kind "A" is marked "E",
// a kind "D" cancelled by SP_EXCLUI_CP, with its audit row, in one transaction. True when cancelled.
bool Excluir_ContaPagar(platform::db::Connection &conexao, const ContaPagarParaCancelar &conta, qint16 idFuncionario,
                        int modulo, const QString &build);

} // namespace tavil::backoffice

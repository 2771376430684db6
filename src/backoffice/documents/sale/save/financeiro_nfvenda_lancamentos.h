// The postings of a recorded sale invoice (Financeiro), shared by financeiro_nfvenda.cpp (the steps and the
// earlier postings) and financeiro_nfvenda_contas.cpp (the receivables, payments and cash movements).
#pragma once

#include "backoffice/documents/sale/save/campos_nfvenda.h"
#include "backoffice/documents/sale/save/financeiro_nfvenda.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/dataset/field.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/finance/payment_forms.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/registrations/card_registrations.h"
#include "shared/routines/taxes/document_amounts.h"

namespace tavil::backoffice::sale_save {

using platform::Currency;
using platform::MessageKind;
using platform::dataset::ClientDataSet;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace lancamentos {

// Gives 0 both when the client has no record and when ID_CASHBACK is null, so a caller cannot tell
// the two cases apart.
inline int lePrograma(Transaction &t, int idCliente)
{
    Query q(t.connection(), QStringLiteral("select ID_CASHBACK from TB_CLIENTE where ID_CLIENTE = :C"), &t);
    q.param(QStringLiteral("C")).setInteger(idCliente);
    q.open();
    return q.eof() || q.field(0).isNull() ? 0 : int(q.field(0).asInteger());
}

// An empty name stands for a missing client as well as for a null NOME. Blanks around a stored
// name are cut before it goes any further.
inline QString leNomeCliente(Transaction &t, int idCliente)
{
    Query q(t.connection(), QStringLiteral("select NOME from TB_CLIENTE where ID_CLIENTE = :C"), &t);
    q.param(QStringLiteral("C")).setInteger(idCliente);
    q.open();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
}

inline QString numeroDocumentoNota(const TNotaFinanceiro &n)
{
    // The model is trimmed before the comparison, so " 55 " also gives the prefix "NF-e "; any
    // other model, an empty one included, gives "NF ". Both values go into one arg call, which
    // fills the places in a single pass, so a percent sign inside the number text is not taken for
    // a place marker.
    return QStringLiteral("%1%2").arg(n.modelo.trimmed() == QLatin1String("55") ? QStringLiteral("NF-e ")
                                                                                : QStringLiteral("NF "),
                                      TextoNumeroNota(n.numero, n.serie, n.modelo));
}

using campos::data;

using campos::inteiro;

using campos::texto;

using campos::valor;

// The match is exact, in case and accents: "Cashback" passes, "cashback" does not. The accented
// name needs QStringLiteral, because QLatin1String would read its UTF-8 bytes as separate
// characters and never match.
inline bool formaCredito(const QString &descricao)
{
    return descricao == QStringLiteral("Crédito Loja") || descricao == QLatin1String("Cashback");
}

// The short payment name in front of the histories.
inline QString nomeCurto(const QString &descricao)
{
    // The two credit forms are abbreviated from their description, with an empty code. Every other
    // form is first turned into its NFC-e code and abbreviated from that, with an empty
    // description.
    if (formaCredito(descricao))
        return shared::AbreviaFormaPagamento(QString(), descricao);
    return shared::AbreviaFormaPagamento(shared::CodigoFormaPagamentoNFCe(descricao), QString());
}

// One statement of the postings; a database error fails the save with the step's message.
inline void executa(Transaction &t, const QString &sql, const std::function<void(Query &)> &liga,
                    const QString &mensagem, MessageKind tipo = MessageKind::Error)
{
    try {
        Query q(t.connection(), sql, &t);
        // An empty function is allowed for statements without parameters; calling it unchecked
        // would throw std::bad_function_call. Binding runs inside the try, so a DbError raised
        // there is reported like one from the execution.
        if (liga)
            liga(q);
        q.execute();
    } catch (const DbError &e) {
        // The step's message and the database text travel separately, and the lost connection flag
        // is carried along because the DbError itself ends here.
        throw TFalhaGravacao{mensagem, tipo, e.message(), e.isLostConnection()};
    }
}

// The SQL must have a parameter named ID and give the wanted number in its first column. Nulls are
// skipped, while duplicates and the query's order are kept: rows 7, null, 7 give {7, 7}. A DbError
// is not converted here but passes on to the caller.
inline std::vector<int> inteiros(Transaction &t, const QString &sql, int id)
{
    std::vector<int> r;
    Query q(t.connection(), sql, &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    for (q.open(); !q.eof(); q.next())
        if (!q.field(0).isNull())
            r.push_back(int(q.field(0).asInteger()));
    return r;
}

// Works for one invoice inside the caller's transaction. The accounts and the document and client
// texts are read once, on construction, and then shared by all the steps.
class Financeiro
{
public:
    // Construction already queries the database and can throw DbError, so it belongs inside the
    // same try as the step that follows. The receivables account has to be read before the sale
    // account, which may fall back on it.
    Financeiro(TDadosNFVenda &d, Transaction &t, const TContextoGravacaoNFVenda &c, const TNotaFinanceiro &n)
        : dados(d), t(t), ctx(c), nota(n), cab(d.CDSNFVENDA)
    {
        contaCaixa = shared::financeiro::ContaDoParametro(t, QStringLiteral("CTA_CAIXA"));
        contaReceber = shared::financeiro::ContaDoParametro(t, QStringLiteral("CTA_CTAS_RECEBER"));
        // A sale posted on no account would be lost: the receivables account stands in for an empty one.
        contaVenda = d.estado.dblPlanoContas > 0 ? d.estado.dblPlanoContas : contaReceber;
        textoNumero = TextoNumeroNota(n.numero, n.serie, n.modelo);
        codigoDocumento = CodigoDocumentoNota(n.numero, n.serie, n.modelo);
        nomeCliente = leNomeCliente(t, n.idCliente);
    }

    void Grava();

    void ServicosImportados();

private:
    // These references own nothing: the invoice data, transaction, context and note must outlive
    // the object. The member cab is the header dataset inside dados, not a copy, so a change
    // through either one is seen by both.
    TDadosNFVenda &dados;
    Transaction &t;
    const TContextoGravacaoNFVenda &ctx;
    const TNotaFinanceiro &nota;
    ClientDataSet &cab;
    int contaCaixa = 0, contaReceber = 0, contaVenda = 0;
    QString textoNumero, codigoDocumento, nomeCliente;

    // Neither the time nor the date is kept in the object; each use asks the shared routine again.
    // Records that must carry the same moment should take the value once and reuse it.
    QString horaServidor() { return shared::financeiro::HoraServidor(t); }
    QDate dataServidor() { return shared::financeiro::DataServidor(t); }

    std::vector<int> contasAnteriores();

    bool alterado(bool multiplas);

    int movimento(int conta, const QString &tipo, Currency v, const QString &historico);

    void vincula(int idCtaRec, int idMovto);

    void recusaRecebimentosDeFora();

    void marcaRecebimentosDaNota();

    void estornaAnteriores();

    Currency totalFatura();

    int novoPagamento();

    void inserePagamento(int idNumPag, Currency v, int idFmaNFCe, int idParcela, const QString &meio,
                         const ClientDataSet *cartao);

    int gravaConta(const ClientDataSet &linha, int sequencia, Currency v, const QString &documento,
                   const QString &historico, int idNumPag);

    static int portadorDa(const ClientDataSet &linha);

    int gravaContaReceber(const ClientDataSet &linha, int portador, Currency v, const QString &documento,
                          const QString &historico, const QString &tipo, const QString &referencia,
                          int idNFVenda, const QString &nsu, const QString &numeroPagamento);

    // The two overloads differ only in the fourth argument, so its type picks the one that runs:
    // an int payment id here, a payment number as text in the other.
    int recebe(int idCtaRec, int idConta, Currency v, int idNumPag, const QString &historico,
               bool vinculaCaixa);

    int recebe(int idCtaRec, int idConta, Currency v, const QString &numeroPagamento,
               const QString &historico, bool vinculaCaixa);

    int documentoDoItem(int tipo, int idItem);

    void vinculaServico(int idCtaRec, int idMovto);

    int baixa(int idCtaRec, int idConta, Currency v, const QString &numeroPagamento);

    void lancaVenda(Currency total, const QString &curto, const std::vector<int> &contas);

    int fmaNFCeSemTipo();

    void lancaFormaUnica();

    void escreveConta(ClientDataSet &linha, int id, const QString &doc, int sequencia);

    void gravaCartao(const ClientDataSet &p, int idNumPag);

    void lancaMultiplas();
};

// Runs one part of the postings; database and cash-back errors become failures of the save.
inline void executaFinanceiro(TDadosNFVenda &dados, Transaction &transacao,
                              const TContextoGravacaoNFVenda &contexto, const TNotaFinanceiro &nota,
                              void (Financeiro::*parte)())
{
    // The object lives for one call, so each part starts with freshly read accounts and names. A
    // TFalhaGravacao thrown by executa matches neither handler and leaves with its own message
    // intact.
    try {
        Financeiro f(dados, transacao, contexto, nota);
        (f.*parte)();
    } catch (const DbError &e) {
        // A DbError that arrives here came from outside executa, for example from the constructor
        // or inteiros, so there is no step message to give and only the database text is passed
        // on.
        throw TFalhaGravacao{QString(), MessageKind::Error, e.message(), e.isLostConnection()};
    } catch (const shared::ECashback &e) {
        // The exception text is decoded as UTF-8 to keep its accents. No connection flag is
        // passed, as this error carries none.
        throw TFalhaGravacao{QString(), MessageKind::Error, QString::fromUtf8(e.what())};
    }
}

} // namespace lancamentos

using namespace lancamentos;

} // namespace tavil::backoffice::sale_save

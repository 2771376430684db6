/*
 * Stores, checks and looks up marketplace intermediaries, each a row tied to a customer. The three
 * lookups share one select on active customers and differ only in the condition appended to it, so
 * their lists carry the same fields. Saving runs in its own transaction and does not check the
 * customer's document; that rule is a separate function the caller has to ask first.
 */
#include "backoffice/documents/sale_form/intermediador.h"

#include "backoffice/documents/items/query_binding.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::sale_form {

using platform::db::Query;
using platform::db::Transaction;

namespace {

// Ends inside its where clause, so a caller can append only " and ..." conditions and then an
// order by. The inner join leaves out customers that have no intermediary row.
const QString kSelecao =
    QStringLiteral("select VCL.ID_CLIENTE, VCL.NOME, VCL.CPF_CNPJ, TIM.ID_INTERMED, "
                   "TIM.IDENT_USUARIO from V_CLIENTES VCL join TB_INTERMED_MKTPLACE TIM on "
                   "TIM.ID_CLIENTE = VCL.ID_CLIENTE where VCL.STATUS = 'A'");

} // namespace

int Gravar_Intermediador(platform::db::Connection &conexao, int idIntermed, int idCliente,
                         const QString &identUsuario)
{
    Transaction t(conexao);
    int id = idIntermed;
    const QVariant cliente = idCliente > 0 ? QVariant(idCliente) : QVariant();
    Query q(conexao, &t);
    if (id > 0) {
        items::PreparaConsulta(
            q,
            QStringLiteral(
                "update TB_INTERMED_MKTPLACE set ID_CLIENTE = ?, IDENT_USUARIO = ? where ID_INTERMED = ?"),
            {cliente, identUsuario, id});
        q.execute();
    } else {
        Query g(conexao,
                QStringLiteral("select next value for GEN_TB_INTERMED_MKTPLACE_ID from RDB$DATABASE"), &t);
        g.open();
        // The id is drawn before the insert so that it can be both written and returned. A
        // rollback does not give a generator value back, so gaps in the ids are normal.
        id = g.field(0).asInteger();
        items::PreparaConsulta(
            q,
            QStringLiteral(
                "insert into TB_INTERMED_MKTPLACE (ID_INTERMED, ID_CLIENTE, IDENT_USUARIO) values (?, ?, ?)"),
            {id, cliente, identUsuario});
        q.execute();
    }
    t.commit();
    return id;
}

QString RecusaIntermediador(const QString &cpfCnpj)
{
    // Only the digit count decides: punctuation is dropped first, a CNPJ leaves 14 digits and a
    // CPF 11.
    if (shared::ApenasNumeros(cpfCnpj).size() == 14)
        return {};
    return QStringLiteral(
        "Para vincular um Intermediador/Marketplace é necessário que o cliente possua CNPJ "
        "cadastrado. \r\rSelecione um cliente com CNPJ cadastrado ou ajuste o cadastro deste "
        "cliente.");
}

void BuscaIntermediador(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista,
                        const QString &texto)
{
    const QString t = texto.trimmed();
    const QString digitos = shared::ApenasNumeros(t);
    // "12345" is looked up as a customer id and "123456" as a document; any character other than a
    // digit sends the text straight to the name search.
    if (!t.isEmpty() && digitos == t) {
        if (digitos.size() < 6)
            items::CarregaDataSet(conexao, lista, kSelecao + QStringLiteral(" and VCL.ID_CLIENTE = ?"),
                                  {digitos.toInt()});
        else
            items::CarregaDataSet(conexao, lista, kSelecao + QStringLiteral(" and VCL.CNPJ = ?"),
                                  {shared::MascaraCnpjCpf(digitos)});
        if (!lista.isEmpty())
            return;
    }
    items::CarregaDataSet(conexao, lista,
                          kSelecao + QStringLiteral(" and upper(VCL.NOME) starting with ? order by VCL.NOME"),
                          {t.toUpper()});
}

void CarregaIntermediador(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista,
                          int idIntermed)
{
    items::CarregaDataSet(conexao, lista, kSelecao + QStringLiteral(" and TIM.ID_INTERMED = ?"),
                          {idIntermed});
}

} // namespace tavil::backoffice::sale_form

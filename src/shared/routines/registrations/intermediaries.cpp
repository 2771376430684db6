/*
 * Stores and finds the rows of TB_INTERMED_MKTPLACE, each tying a customer to an IDENT_USUARIO.
 * RetornarInd_Intermed goes from a name and CNPJ to such a row, creating the customer and the link
 * when they are missing. The dialog searches append conditions to two shared select texts and
 * refill the caller's dataset through carrega. ValidaRegistroIntermediador only returns the first
 * objection to a record; Gravar_Intermediador does not repeat those checks, so validation has to
 * come before saving.
 */
#include "shared/routines/registrations/intermediaries.h"

#include <exception>

#include <QVariant>

#include "platform/dataset/client_dataset.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/data/dataset_query.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/sql_checks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/registrations/registration_lookups.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::shared {

using platform::db::Query;
using platform::db::Transaction;

namespace {

// Shared by the update and the insert, so both store a missing customer (0 or below) as null.
void vinculaCliente(Query &q, int idCliente)
{
    if (idCliente > 0)
        q.param(QStringLiteral("ID_CLIENTE")).setInteger(idCliente);
    else
        q.param(QStringLiteral("ID_CLIENTE")).setNull();
}

// The handler catches std::exception, so the cast is what recovers a database error's own message;
// other exceptions give what(), read as UTF-8.
QString textoDoErro(const std::exception &erro)
{
    if (const auto *e = dynamic_cast<const platform::db::DbError *>(&erro))
        return e->message();
    return QString::fromUtf8(erro.what());
}

// The first column of the first row of a statement with the CNPJ (and the seller) bound; 0 when none.
int primeiroId(platform::db::Connection &conexao, const QString &sql, const QString &cnpj,
               const QString *identUsuario)
{
    // Each lookup has a short read-only transaction of its own, over before the caller starts
    // writing. The query is declared after the transaction and is therefore destroyed before it.
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    Query q(conexao, sql, &t);
    q.param(QStringLiteral("CNPJ")).setString(cnpj);
    // Bound only when given, because the customer search passes a statement that has no
    // :IDENT_USUARIO.
    if (identUsuario)
        q.param(QStringLiteral("IDENT_USUARIO")).setString(*identUsuario);
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

} // namespace

int Gravar_Intermediador(platform::db::Connection &conexao, int idIntermed, int idCliente,
                         const QString &identUsuario)
{
    Transaction t(conexao);
    int id = idIntermed;
    // A positive id updates that row; 0 or below asks for a new one, whose key is then the result.
    if (id > 0) {
        Query q(conexao,
                QStringLiteral("update TB_INTERMED_MKTPLACE set ID_CLIENTE = :ID_CLIENTE, "
                               "IDENT_USUARIO = :IDENT_USUARIO where ID_INTERMED = :ID_INTERMED"),
                &t);
        vinculaCliente(q, idCliente);
        q.param(QStringLiteral("IDENT_USUARIO")).setString(identUsuario);
        q.param(QStringLiteral("ID_INTERMED")).setInteger(id);
        q.execute();
    } else {
        // RDB$DATABASE has exactly one row, so the key can be read without an eof check.
        // Generators stand outside transaction control in Firebird: when the insert fails and is
        // rolled back, the number drawn is not given back.
        Query g(conexao,
                QStringLiteral("select next value for GEN_TB_INTERMED_MKTPLACE_ID from RDB$DATABASE"), &t);
        g.open();
        id = g.field(0).asInteger();
        Query q(conexao,
                QStringLiteral("insert into TB_INTERMED_MKTPLACE (ID_INTERMED, ID_CLIENTE, IDENT_USUARIO) "
                               "values (:ID_INTERMED, :ID_CLIENTE, :IDENT_USUARIO)"),
                &t);
        q.param(QStringLiteral("ID_INTERMED")).setInteger(id);
        vinculaCliente(q, idCliente);
        q.param(QStringLiteral("IDENT_USUARIO")).setString(identUsuario);
        q.execute();
    }
    t.commit(); // an error before this line rolls the transaction back and rises
    return id;
}

int RetornarInd_Intermed(platform::db::Connection &conexao, const QString &nome, const QString &cnpj,
                         const QString &identUsuario)
{
    try {
        // customer documents are stored formatted
        const QString documento = MascaraCnpjCpf(ApenasNumeros(cnpj));
        // Customer document and user must both match, so a known customer with another
        // IDENT_USUARIO passes on to the steps below and gets a further row. The ordering makes
        // the lowest id win when several rows match.
        if (const int id = primeiroId(
                conexao,
                QStringLiteral("select TIM.ID_INTERMED from TB_INTERMED_MKTPLACE TIM join V_CLIENTES VCL on "
                               "VCL.ID_CLIENTE = TIM.ID_CLIENTE where VCL.CNPJ = :CNPJ and "
                               "TIM.IDENT_USUARIO = :IDENT_USUARIO order by TIM.ID_INTERMED"),
                documento, &identUsuario);
            id > 0)
            return id;
        // Looked up without the user this time, so an existing customer is reused for the new link
        // and not registered a second time.
        int idCliente = primeiroId(
            conexao,
            QStringLiteral("select ID_CLIENTE from V_CLIENTES where CNPJ = :CNPJ order by ID_CLIENTE"),
            documento, nullptr);
        if (idCliente <= 0)
            idCliente = InsereClientePJ(nome, documento, &conexao);
        // The id 0 selects the insert branch. The customer id has to be settled first, as it is
        // written into the row.
        return Gravar_Intermediador(conexao, 0, idCliente, identUsuario);
    } catch (const std::exception &e) {
        // An error raised above ends here as an audit record, a message and the result 0, so
        // callers test for 0 instead of catching. The audit comes before the message because the
        // message says that it was written.
        RegistraAuditoria(conexao,
                          QStringLiteral("Intermed. ") + nome + QStringLiteral(" - ") + textoDoErro(e),
                          VersaoBuildAtual(), kAuditoriaErro, CodigoFuncionarioLogado, true);
        MostraMensagem(QStringLiteral("Erro ao criar registro de intermediador para o ") + nome +
                           QStringLiteral(".") + QStringLiteral("\r") +
                           QStringLiteral("Um registro de auditoria foi gravado."),
                       MessageKind::Information);
        return 0;
    }
}

// --- the searches of the intermediary dialog and registration ---------------------------------------------

namespace {

// Ends inside the where clause so that callers can append " and ..." and, last of all, an order
// by. The inner join limits it to active customers that have a link.
const QString kSelecaoIntermediadores =
    QStringLiteral("select VCL.ID_CLIENTE, VCL.NOME, VCL.CPF_CNPJ, TIM.ID_INTERMED, "
                   "TIM.IDENT_USUARIO from V_CLIENTES VCL join TB_INTERMED_MKTPLACE TIM on "
                   "TIM.ID_CLIENTE = VCL.ID_CLIENTE where VCL.STATUS = 'A'");

// Has no join to the links, so customers who are not intermediaries yet are found too; the list
// then lacks ID_INTERMED and IDENT_USUARIO.
const QString kSelecaoClientes = QStringLiteral(
    "select VCL.ID_CLIENTE, VCL.NOME, VCL.CPF_CNPJ from V_CLIENTES VCL where VCL.STATUS = 'A'");

// Reads the statement with its one bound value (:V, and :V2 when the text has it) into the list.
void carrega(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista, const QString &sql,
             const QVariant &valor)
{
    Query q(conexao, sql);
    for (const QString &nome : {QStringLiteral("V"), QStringLiteral("V2")}) {
        // Most statements have only :V, and the check lets the same loop serve the one that
        // compares the value with two columns.
        if (!q.hasParam(nome))
            continue;
        // The type inside the QVariant decides the binding: ids arrive as int, documents and names
        // as text. Passing an id as text would bind it as a string.
        if (valor.metaType().id() == QMetaType::Int)
            q.param(nome).setInteger(valor.toInt());
        else
            q.param(nome).setString(valor.toString());
    }
    q.open();
    ReabreDataSetConsulta(conexao, lista, q);
}

// Digits below 6 by customer id, 6 and more by the formatted document (`condicaoDocumento` binds :V, and
// :V2 for a second use), otherwise or when nothing was found by the name's start.
void busca(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista, const QString &selecao,
           const QString &condicaoDocumento, const QString &texto)
{
    const QString t = texto.trimmed();
    const QString digitos = ApenasNumeros(t);
    // Only a text made of nothing but digits is treated as a number. "12345" is searched as
    // customer id 12345 and "123456" as a document, while a document typed with its punctuation
    // goes to the name search. Five digits at most also keep toInt within range.
    if (!t.isEmpty() && digitos == t) {
        if (digitos.size() < 6)
            carrega(conexao, lista, selecao + QStringLiteral(" and VCL.ID_CLIENTE = :V"), digitos.toInt());
        else
            carrega(conexao, lista, selecao + condicaoDocumento, MascaraCnpjCpf(digitos));
        // A number that finds nothing falls through, so a company whose name starts with digits
        // can still be found.
        if (!lista.isEmpty())
            return;
    }
    // Both sides are in capitals, which makes the search ignore case. An empty text is the start
    // of any name, so it lists the active rows in name order.
    carrega(conexao, lista,
            selecao + QStringLiteral(" and upper(VCL.NOME) starting with :V order by VCL.NOME"), t.toUpper());
}

} // namespace

QString RecusaIntermediador(const QString &cpfCnpj, bool cadastro)
{
    // Counts digits only, so punctuation does not matter and check digits are not verified. A CPF,
    // with 11 digits, and an empty document are both refused; an empty result means accepted.
    if (ApenasNumeros(cpfCnpj).size() == 14)
        return {};
    return QStringLiteral("Para vincular um ") + (cadastro ? QStringLiteral("cliente a um ") : QString()) +
           QStringLiteral("Intermediador/Marketplace é necessário que o cliente possua CNPJ cadastrado. "
                          "\r\rSelecione um cliente com CNPJ cadastrado ou ajuste o cadastro deste cliente.");
}

void BuscaIntermediador(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista,
                        const QString &texto)
{
    // Compares with CNPJ alone, so the digits of a CPF match no document here and end in the name
    // search.
    busca(conexao, lista, kSelecaoIntermediadores, QStringLiteral(" and VCL.CNPJ = :V"), texto);
}

void CarregaIntermediador(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista,
                          int idIntermed)
{
    // The status condition of the shared select still applies: a link whose customer is not active
    // gives an empty list.
    carrega(conexao, lista, kSelecaoIntermediadores + QStringLiteral(" and TIM.ID_INTERMED = :V"),
            idIntermed);
}

void BuscaClienteIntermediador(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista,
                               const QString &texto)
{
    // The parentheses are essential: "and" binds tighter than "or", so without them a CPF match
    // would bring in customers that are not active. The document is bound twice, as :V and :V2.
    busca(conexao, lista, kSelecaoClientes, QStringLiteral(" and (VCL.CNPJ = :V or VCL.CPF = :V2)"), texto);
}

void CarregaClienteIntermediador(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista,
                                 int idCliente)
{
    carrega(conexao, lista, kSelecaoClientes + QStringLiteral(" and VCL.ID_CLIENTE = :V"), idCliente);
}

QString RotuloAte(const QString &rotulo, const QString &marca)
{
    // With the mark "(", "Cliente (CNPJ)" gives "Cliente"; a label without the mark is returned
    // whole, trimmed.
    const qsizetype fim = rotulo.indexOf(marca);
    return (fim < 0 ? rotulo : rotulo.left(fim)).trimmed();
}

QString SqlCadastroIntermediadores()
{
    // DESCRICAO carries the customer id as text, not a name; the name comes separately in NOME,
    // which also sets the order.
    return QStringLiteral(
        "select TIM.ID_INTERMED as CODIGO, TIM.ID_CLIENTE, cast(TIM.ID_CLIENTE as varchar(45)) as DESCRICAO, "
        "TIM.IDENT_USUARIO, VCL.NOME from TB_INTERMED_MKTPLACE TIM join V_CLIENTES VCL on "
        "VCL.ID_CLIENTE = TIM.ID_CLIENTE where VCL.STATUS = 'A' order by VCL.NOME");
}

TRecusaIntermediador ValidaRegistroIntermediador(platform::db::Connection &conexao,
                                                 const TRegistroIntermediador &r)
{
    // The checks run in order and the first failure is returned, so the typed values are tested
    // before the database is asked. Both text and id are required: a typed name without a chosen
    // customer is refused.
    if (r.textoCliente.trimmed().isEmpty() || r.idCliente <= 0)
        return {QStringLiteral("Informe o ") + RotuloAte(kRotuloClienteIntermediador, QStringLiteral("(")) +
                    QStringLiteral("."),
                false, QStringLiteral("edtCliente")};
    // Spaces around the text do not count: "a " has length 1 and is refused, "ab" passes.
    if (r.identUsuario.trimmed().size() < 2)
        return {QStringLiteral("Informe o ") +
                    RotuloAte(kRotuloUsuarioIntermediador, QStringLiteral("(")).toLower() +
                    QStringLiteral(" entre 2 e %1 caracteres.").arg(kTamanhoIdentUsuario),
                false, QStringLiteral("edtUsuario")};
    // Uniqueness is asked of ID_CLIENTE alone; IDENT_USUARIO plays no part in it.
    if (!ValidaValorUnico(&conexao, QStringLiteral("TB_INTERMED_MKTPLACE"), QStringLiteral("ID_CLIENTE"),
                          QString::number(r.idCliente), QString::number(r.idIntermed),
                          QStringLiteral("ID_INTERMED")))
        return {QStringLiteral("Intermediador/Marketplace já cadastrado."), false, QString()};
    // Of the refusals here, this is the one returned with true as its second value.
    if (const QString recusa = RecusaIntermediador(r.cpfCnpj, true); !recusa.isEmpty())
        return {recusa, true, QString()};
    return {};
}

} // namespace tavil::shared

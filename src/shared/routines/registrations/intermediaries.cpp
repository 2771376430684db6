#include "shared/routines/registrations/intermediaries.h"

#include <exception>

#include <QVariant>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/registrations/registration_lookups.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::shared {

using platform::db::Query;
using platform::db::Transaction;

namespace {

void vinculaCliente(Query &q, int idCliente)
{
    if (idCliente > 0)
        q.param(QStringLiteral("ID_CLIENTE")).setInteger(idCliente);
    else
        q.param(QStringLiteral("ID_CLIENTE")).setNull();
}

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
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    Query q(conexao, sql, &t);
    q.param(QStringLiteral("CNPJ")).setString(cnpj);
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
        if (const int id = primeiroId(
                conexao,
                QStringLiteral("select TIM.ID_INTERMED from TB_INTERMED_MKTPLACE TIM join V_CLIENTES VCL on "
                               "VCL.ID_CLIENTE = TIM.ID_CLIENTE where VCL.CNPJ = :CNPJ and "
                               "TIM.IDENT_USUARIO = :IDENT_USUARIO order by TIM.ID_INTERMED"),
                documento, &identUsuario);
            id > 0)
            return id;
        int idCliente = primeiroId(
            conexao,
            QStringLiteral("select ID_CLIENTE from V_CLIENTES where CNPJ = :CNPJ order by ID_CLIENTE"),
            documento, nullptr);
        if (idCliente <= 0)
            idCliente = InsereClientePJ(nome, documento, &conexao);
        return Gravar_Intermediador(conexao, 0, idCliente, identUsuario);
    } catch (const std::exception &e) {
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

} // namespace tavil::shared

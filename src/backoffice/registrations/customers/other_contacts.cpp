/*
 * Keeps the further contacts of one owner, a customer or a supplier, in TB_OUTROS_CONTATOS. The
 * constructor settles the owner once, and the title, list, save and removal all branch on which of
 * the two keys is not 0. The check of the typed fields is a free function that grava does not
 * call, so a caller runs it before saving. Rows carry an ATIVO flag: the list shows those with 1,
 * saving sets it to 1, and removal either clears it or deletes the row.
 */
#include "backoffice/registrations/customers/other_contacts.h"

#include <stdexcept>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/db/shared_keys.h"
#include "shared/routines/text/documents.h"

namespace tavil::backoffice {

using platform::db::Query;

std::optional<FalhaOutroContato> ValidaOutroContato(const QString &nome, const QString &fone,
                                                    const QString &email)
{
    // Trimming serves the checks alone: a name of only spaces counts as missing, but the caller's
    // strings are not changed, and grava stores what it is given.
    if (nome.trimmed().isEmpty())
        return FalhaOutroContato{QStringLiteral("Campo nome é obrigatório."), QStringLiteral("edtNome")};
    if (fone.trimmed().isEmpty() && email.trimmed().isEmpty())
        return FalhaOutroContato{QStringLiteral("Informe o número de telefone ou o e-mail"),
                                 QStringLiteral("edtNome")};
    // The e-mail is tested only when there is one, so a contact with just a phone passes.
    if (!email.trimmed().isEmpty() && !shared::ValidaEmail(email.trimmed()))
        return FalhaOutroContato{QStringLiteral("E-mail inválido."), QStringLiteral("edtEmail")};
    return std::nullopt;
}

// The customer wins when both keys are given: 7 and 9 leave m_idCliente 7 and m_idFornecedor 0.
// With both 0 the constructor throws, so the methods can take a customer key of 0 to mean a
// supplier.
TOutrosContatos::TOutrosContatos(platform::db::Connection &conexao, int idCliente, int idFornecedor)
    : m_conexao(conexao), m_idCliente(idCliente), m_idFornecedor(idCliente != 0 ? 0 : idFornecedor)
{
    if (m_idCliente == 0 && m_idFornecedor == 0)
        throw std::invalid_argument("ID do Cliente ou Fornecedor obrigatório");
}

QString TOutrosContatos::titulo() const
{
    return QStringLiteral("Outros contatos do %1")
        .arg(m_idCliente != 0 ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
}

std::vector<TOutroContato> TOutrosContatos::lista() const
{
    Query q(m_conexao,
            m_idCliente != 0
                ? QStringLiteral("select ID_OUTROS_CONTATOS, NOME, FONE, EMAIL from TB_OUTROS_CONTATOS "
                                 "where ID_CLIENTE = :ID and ATIVO = 1 order by ID_OUTROS_CONTATOS")
                : QStringLiteral("select ID_OUTROS_CONTATOS, NOME, FONE, EMAIL from TB_OUTROS_CONTATOS "
                                 "where ID_FORNECEDOR = :ID and ATIVO = 1 order by ID_OUTROS_CONTATOS"));
    q.param(QStringLiteral("ID")).setInteger(m_idCliente != 0 ? m_idCliente : m_idFornecedor);
    std::vector<TOutroContato> contatos;
    // The columns are read by position, so this order must match both select lists above and the
    // fields of TOutroContato.
    for (q.open(); !q.eof(); q.next())
        contatos.push_back(
            {q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString(), q.field(3).asString()});
    return contatos;
}

int TOutrosContatos::grava(const TOutroContato &contato)
{
    // An id of 0 or less means a new contact and takes a fresh key; a positive one is kept, and
    // the statement below then updates the row with that key.
    const int id =
        contato.id > 0
            ? contato.id
            : shared::GeraCodigoCompartilhado(m_conexao, QStringLiteral("GEN_TB_OUTROS_CONTATOS_ID"));
    // One statement serves both cases: matching on the key updates the row if it exists and
    // inserts it otherwise. ATIVO is written as 1 either way, so saving a contact that was marked
    // inactive brings it back to the list.
    Query q(m_conexao,
            QStringLiteral(
                "update or insert into TB_OUTROS_CONTATOS (ID_OUTROS_CONTATOS, ID_CLIENTE, ID_FORNECEDOR, "
                "NOME, FONE, EMAIL, ATIVO) values (:ID, :CLIENTE, :FORNECEDOR, :NOME, :FONE, :EMAIL, 1) "
                "matching (ID_OUTROS_CONTATOS)"));
    q.param(QStringLiteral("ID")).setInteger(id);
    // Just the owner's own key is given a value; the other is 0 here and is not written as a key.
    if (m_idCliente != 0)
        q.param(QStringLiteral("CLIENTE")).setInteger(m_idCliente);
    if (m_idFornecedor != 0)
        q.param(QStringLiteral("FORNECEDOR")).setInteger(m_idFornecedor);
    q.param(QStringLiteral("NOME")).setString(contato.nome);
    q.param(QStringLiteral("FONE")).setString(contato.fone);
    q.param(QStringLiteral("EMAIL")).setString(contato.email);
    q.execute();
    return id;
}

void TOutrosContatos::exclui(int id)
{
    const bool compartilha = shared::UtilizaMultiEmpresa(m_conexao);
    // Only a row of this customer (or supplier) is touched.
    const QString filtro = m_idCliente != 0 ? QStringLiteral(" and ID_CLIENTE = :DONO")
                                            : QStringLiteral(" and ID_FORNECEDOR = :DONO");
    // Both forms end in the same owner filter, so :ID and :DONO are bound alike whichever is
    // chosen. An id that belongs to another owner matches no row and nothing changes.
    Query q(m_conexao,
            (compartilha ? QStringLiteral("update TB_OUTROS_CONTATOS set ATIVO = 0 where "
                                          "ID_OUTROS_CONTATOS = :ID")
                         : QStringLiteral("delete from TB_OUTROS_CONTATOS where ID_OUTROS_CONTATOS = :ID")) +
                filtro);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("DONO")).setInteger(m_idCliente != 0 ? m_idCliente : m_idFornecedor);
    q.execute();
}

} // namespace tavil::backoffice

/*
 * Leads the user through copying a registration between suppliers and customers, around the
 * writers of registration_copy. Both directions take the same path: read the source row, look for
 * a registration with the same document, ask the questions, then load the further addresses and
 * write. A failed read, a missing source or a refused question ends with 0 before anything is
 * written. The write runs inside a shared wrapper that turns its outcome into the message shown.
 */
#include "shared/routines/registrations/registration_copies.h"

#include <optional>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/registrations/registration_copy.h"

namespace tavil::shared {

using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;

namespace {

const QString kConfirmacao = QStringLiteral("Confirmação");
const QString kFalhaGravacao = QStringLiteral("Não foi possível gravar os dados.");

bool confirma(const QString &texto)
{
    return CaixaMensagem(texto, kConfirmacao, platform::MbYesNo | platform::MbIconQuestion) ==
           platform::AnswerYes;
}

// The registration `sql` (one bound :ID) reads as the values of a copy, without addresses; nothing when
// there is none. False when the read failed (reported as every read is): the copy ends at once.
bool leParaCopia(const QString &sql, int id, std::optional<TDadosCopiaCadastro> &dados)
{
    auto consulta = NovaQuery();
    if (!AbreConsulta(*consulta, sql, false,
                      [id](Query &q) { q.param(QStringLiteral("ID")).setInteger(id); }))
        return false;
    if (!consulta->eof())
        dados = DadosParaCopia(*consulta);
    return true;
}

// Runs the copy's write: 0 with the message when it failed; any other error shows the message and rises.
template <typename Grava> int grava(Grava escreve)
{
    // The writers already answer 0 for a DbError, so the first catch is there for one raised while
    // the callable reads the further addresses. Both ways meet at the test below, which shows the
    // message once.
    int id = 0;
    try {
        id = escreve();
    } catch (const platform::db::DbError &) {
        id = 0;
    } catch (...) {
        MostraMensagem(kFalhaGravacao, MessageKind::Information);
        throw;
    }
    if (id < 1)
        MostraMensagem(kFalhaGravacao, MessageKind::Information);
    return id;
}

} // namespace

int CopiaFornecedorParaCliente(int idFornecedor)
{
    if (idFornecedor == 0)
        return 0;
    Connection &conexao = ConexaoOuPrincipal(nullptr);
    std::optional<TDadosCopiaCadastro> fornecedor;
    if (!leParaCopia(QStringLiteral("select VFO.* from V_FORNECEDORES VFO where VFO.STATUS = 'A' and "
                                    "VFO.ID_FORNEC = :ID"),
                     idFornecedor, fornecedor))
        return 0;

    // A missing supplier gives an empty name here, so the duplicate question is skipped and
    // control reaches the "não encontrado" message. A duplicate does not forbid the copy; it needs
    // a yes.
    const QString cliente =
        fornecedor ? ClienteComDocumento(conexao, fornecedor->texto(QStringLiteral("CNPJ"))) : QString();
    if (!cliente.isEmpty() && !confirma(QStringLiteral("Este CNPJ/CPF já foi cadastrado para o cliente ") +
                                        cliente + QStringLiteral("\rDeseja continuar a cópia ?")))
        return 0;
    if (!fornecedor) {
        MostraMensagem(QStringLiteral("%1 não encontrado").arg(QStringLiteral("Fornecedor")),
                       MessageKind::Information);
        return 0;
    }
    if (!confirma(QStringLiteral("Cadastrar o fornecedor: ") + fornecedor->texto(QStringLiteral("NOME")) +
                  QStringLiteral("\ncomo um cliente ?\r")))
        return 0;

    // The addresses are read after the last question, so a refusal costs no further query. The
    // optional is known to be filled from here on.
    const int id = grava([&] {
        fornecedor->enderecos = LeEnderecosComplementares(conexao, DonoEndereco::Fornecedor, idFornecedor);
        return GravaFornecedorComoCliente(conexao, *fornecedor);
    });
    if (id > 0)
        MostraMensagem(QStringLiteral("Cliente incluído com sucesso."), MessageKind::Information);
    return id;
}

int CopiaClienteParaFornecedor(int idCliente, bool pergunta)
{
    if (idCliente == 0)
        return 0;
    Connection &conexao = ConexaoOuPrincipal(nullptr);
    std::optional<TDadosCopiaCadastro> cliente;
    // Unlike the supplier's select, this one has no STATUS condition, and the writer carries the
    // customer's STATUS over to the supplier.
    if (!leParaCopia(QStringLiteral("select VCL.* from V_CLIENTES VCL where VCL.ID_CLIENTE = :ID"), idCliente,
                     cliente))
        return 0;

    const QString fornecedor =
        cliente ? FornecedorComDocumento(conexao, cliente->texto(QStringLiteral("CPF_CNPJ"))) : QString();
    if (!fornecedor.isEmpty() &&
        !confirma(QStringLiteral("Este CNPJ/CPF já foi cadastrado para o fornecedor ") + fornecedor +
                  QStringLiteral("\rDeseja continuar a cópia ?")))
        return 0;
    // A missing customer ends the copy without a message.
    if (!cliente)
        return 0;
    // Without `pergunta` this question and the success message are skipped, but the duplicate
    // question above and the failure message still appear.
    if (pergunta &&
        !confirma(QStringLiteral("Cadastrar o cliente ") + cliente->texto(QStringLiteral("NOME")) +
                  QStringLiteral("\ncomo um fornecedor ?\r")))
        return 0;

    const int id = grava([&] {
        cliente->enderecos = LeEnderecosComplementares(conexao, DonoEndereco::Cliente, idCliente);
        return GravaClienteComoFornecedor(conexao, *cliente);
    });
    if (id > 0 && pergunta)
        MostraMensagem(QStringLiteral("Fornecedor incluído com sucesso."), MessageKind::Information);
    return id;
}

} // namespace tavil::shared

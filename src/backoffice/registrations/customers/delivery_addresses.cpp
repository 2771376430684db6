/*
 * Reads a customer's delivery addresses with one query and settles, as far as the number of rows
 * allows, which one is chosen. The selection object loads the list once in its constructor and
 * then answers from memory, with an index for the current row and a modal result for the outcome.
 * A caller should look at the modal result before using the address, since cancelling does not
 * clear the current row.
 */
#include "backoffice/registrations/customers/delivery_addresses.h"

#include "platform/db/query.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using platform::db::Query;

std::vector<TEnderecoEntrega> EnderecosEntregaCliente(platform::db::Connection &conexao, int idCliente)
{
    // Left joins keep an address whose municipality or TB_CLI_PJ row is missing, as with a natural
    // person.
    Query q(conexao,
            QStringLiteral(
                "select CMPL.ID_CLI_END_CMPL, CMPL.END_TIPO, CMPL.END_LOGRAD, CMPL.END_NUMERO, "
                "CMPL.END_COMPLE, CMPL.END_BAIRRO, CMPL.END_CEP, CMPL.ID_CIDADE, CID.NOME as NOMECIDADE, "
                "CID.NOME as CIDADE, CID.SIGLA_UF, CID.SIGLA_UF as UF, VCL.*, "
                "iif(coalesce(trim(VCL.DDD_COMER), '') <> '', trim(VCL.DDD_COMER) || ' ' || "
                "coalesce(VCL.FONE_COMER, ''), VCL.FONE_COMER) as FONE_COMER_COMPLETO, PJ.IND_IE_DEST "
                "from TB_CLI_END_CMPL CMPL "
                "left join TB_CIDADE_SIS CID on CID.ID_CIDADE = CMPL.ID_CIDADE "
                "left join V_CLIENTES VCL on VCL.ID_CLIENTE = CMPL.ID_CLIENTE "
                "left join TB_CLI_PJ PJ on PJ.ID_CLIENTE = CMPL.ID_CLIENTE "
                "where CMPL.ID_CLIENTE = :ID and CMPL.ID_TIPOEND = '2'"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    std::vector<TEnderecoEntrega> enderecos;
    for (q.open(); !q.eof(); q.next()) {
        TEnderecoEntrega e;
        // Positions 0 to 11 are the columns listed before VCL.*, so that part of the select must
        // keep its order: 9 is CIDADE and 11 is UF. What follows VCL.* shifts with the view, hence
        // IND_IE_DEST is read by name.
        e.Id_Cli_End_Cmpl = q.field(0).asInteger();
        e.Logradouro = q.field(2).asString();
        e.Numero = q.field(3).asString();
        e.Complemento = q.field(4).asString();
        e.Bairro = q.field(5).asString();
        e.CEP = q.field(6).asString();
        e.ID_Cidade = q.field(7).asInteger();
        e.Cidade = q.field(9).asString();
        e.UF = q.field(11).asString().trimmed();
        e.IndIeDest = q.field(QStringLiteral("IND_IE_DEST")).asString().trimmed();
        enderecos.push_back(e);
    }
    return enderecos;
}

TSelecaoEnderecoEntrega::TSelecaoEnderecoEntrega(platform::db::Connection &conexao, bool silencioso,
                                                 int idCliente)
    : m_enderecos(EnderecosEntregaCliente(conexao, idCliente))
{
    // With several rows the first starts as current and the modal result stays mrNenhum.
    if (!m_enderecos.empty())
        m_atual = 0;
    if (m_enderecos.size() == 1) {
        m_modalResult = mrOk;
    } else if (m_enderecos.empty()) {
        if (!silencioso)
            shared::MostraMensagem(QStringLiteral("Não há endereço de entrega para este cliente."),
                                   platform::MessageKind::Information);
        m_modalResult = mrCancel;
    }
}

void TSelecaoEnderecoEntrega::setAtual(int indice)
{
    // An index outside the list is ignored and the current row stays: with three rows, 0 to 2 are
    // accepted. So m_atual is -1 only for an empty list, and the getters below can index with it.
    if (indice >= 0 && indice < static_cast<int>(m_enderecos.size()))
        m_atual = indice;
}

int TSelecaoEnderecoEntrega::Id_Endereco() const
{
    return m_atual < 0 ? 0 : m_enderecos.at(m_atual).Id_Cli_End_Cmpl;
}

TEnderecoEntrega TSelecaoEnderecoEntrega::EnderecoEntrega() const
{
    return m_atual < 0 ? TEnderecoEntrega{} : m_enderecos.at(m_atual);
}

} // namespace tavil::backoffice

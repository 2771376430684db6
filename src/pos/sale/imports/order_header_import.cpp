/*
 * Copies an order's header from the database into the open sale held by TGravacaoVenda. The order
 * is read in one query, and the reasons to refuse it are settled before the first write, so a
 * result other than Importado means the sale is untouched. After that the order joins the imported
 * list, then come the plan, the observations and the buyer, who is either loaded through the
 * caller's callback or filled in from the order's own unregistered-buyer rows.
 */
#include "pos/sale/imports/order_header_import.h"

#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "pos/sale/imports/import_steps.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

using platform::db::Query;

namespace {

// A NULL column reads as 0, which the customer test further down treats as an unregistered buyer.
int Inteiro(Query &q, const char *campo)
{
    const auto f = q.field(QString::fromLatin1(campo));
    return f.isNull() ? 0 : f.asInteger();
}

// The unregistered buyer's name, CPF/CNPJ and e-mail recorded with the order.
void CompradorSemCadastro(platform::db::Connection &conexao, TGravacaoVenda &g, int idPedido)
{
    TClienteAberto &c = g.Aberta.cliente;
    Query n(conexao, QStringLiteral("select first 1 NOME, CPF_CNPJ from TB_PED_VENDA_NOME where ID_PEDIDO = :P"));
    n.param(QStringLiteral("P")).setInteger(idPedido);
    n.open();
    if (!n.eof()) {
        const QString nome = n.field(QStringLiteral("NOME")).asString().trimmed();
        const QString cpf = n.field(QStringLiteral("CPF_CNPJ")).asString().trimmed();
        // A blank name or document number leaves what the sale already holds instead of erasing
        // it.
        if (!nome.isEmpty())
            c.nome = nome;
        if (!cpf.isEmpty())
            c.cpfCnpj = cpf;
    }
    Query e(conexao, QStringLiteral("select first 1 E_MAIL from TB_PED_VENDA_CADASTRO where ID_PEDIDO = :P"));
    e.param(QStringLiteral("P")).setInteger(idPedido);
    e.open();
    if (!e.eof()) {
        const QString email = e.field(QStringLiteral("E_MAIL")).asString().trimmed();
        if (!email.isEmpty()) {
            c.email = email.left(60); // the width the sale's consumer is recorded with
        }
    }
}

} // namespace

ResultadoCabecalhoPedido ImportaCabecalhoPedido(platform::db::Connection &conexao, TGravacaoVenda &g,
                                                int idPedido, bool importaObservacao,
                                                const std::function<void(int)> &carregaCliente,
                                                TCabecalhoPedido *cabecalho)
{
    Query q(conexao, QStringLiteral("select P.ID_PEDIDO, P.ID_VENDEDOR, P.ID_STATUS, P.ID_CLIENTE, P.ID_FORMA_PAGTO, "
                                    "P.ID_PARCELAMENTO, P.ID_TAB_PRECO, P.OBSERVACAO, V.VLT_TOTAL_FRETE_IPI "
                                    "from TB_PEDIDO_VENDA P join V_PEDIDO_VENDA V on V.ID_PEDIDO = P.ID_PEDIDO "
                                    "where P.ID_PEDIDO = :P"));
    q.param(QStringLiteral("P")).setInteger(idPedido);
    q.open();
    // The join is an inner one, so an order missing from V_PEDIDO_VENDA ends here too.
    if (q.eof())
        return ResultadoCabecalhoPedido::NaoEncontrado;
    TCabecalhoPedido c;
    c.idPedido = idPedido;
    c.idVendedor = Inteiro(q, "ID_VENDEDOR");
    c.idStatus = Inteiro(q, "ID_STATUS");
    c.idCliente = Inteiro(q, "ID_CLIENTE");
    c.idTabPreco = Inteiro(q, "ID_TAB_PRECO");
    int planoConsignado = 0;
    if (c.idStatus == 16) {
        // Checked before anything of the sale changes: a refusal leaves the sale as it was.
        planoConsignado = shared::LeParametro(conexao, QStringLiteral("CONSIGNADO-PARCELAMENTO_PADRAO")).trimmed().toInt();
        // toInt gives 0 for empty or non-numeric text, so an unset parameter, "abc" and "0" are
        // all refused.
        if (planoConsignado <= 0) {
            shared::MostraMensagem(QString::fromUtf8(kMsgConsignadoSemPlano), platform::MessageKind::Information);
            return ResultadoCabecalhoPedido::ConsignadoSemPlano;
        }
    }
    g.Aberta.importados.pedidos.push_back(
        {idPedido, q.field(QStringLiteral("VLT_TOTAL_FRETE_IPI")).asCurrency()});

    TCabecalhoVendaAberta &nota = g.Aberta.cabecalho;
    // Other payment forms leave the plan the sale already had.
    if (Inteiro(q, "ID_FORMA_PAGTO") == 3)
        nota.idParcelaPrazo = Inteiro(q, "ID_PARCELAMENTO");
    // Comes after the payment form, so the default plan wins over the order's own. The order id
    // goes to one of two fields, depending on this status.
    if (c.idStatus == 16) {
        nota.idParcelaPrazo = planoConsignado;
        g.iID_PEDVenda_Consignado = idPedido;
    } else {
        g.iIDPedVenda = idPedido;
    }
    const QString observacao = q.field(QStringLiteral("OBSERVACAO")).asString();
    // The cut is made on the joined text, so the limit holds however many orders add to it.
    if (importaObservacao && !observacao.trimmed().isEmpty())
        nota.informacaoComplementar = AnexaObservacao(nota.informacaoComplementar, observacao)
                                          .left(TCabecalhoVendaAberta::kTamanhoInformacao);

    if (c.idCliente < 1)
        CompradorSemCadastro(conexao, g, idPedido);
    else if (carregaCliente)
        carregaCliente(c.idCliente);
    // Filled only on success; after a refusal the caller's struct keeps its former values.
    if (cabecalho)
        *cabecalho = c;
    return ResultadoCabecalhoPedido::Importado;
}

} // namespace tavil::pos

#include "pos/sale/imports/order_lines_import.h"

#include <map>

#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "pos/nfce/nfce_gravacao.h"
#include "pos/sale/entry/sale_item_checks.h"
#include "pos/sale/entry/sale_items.h"
#include "pos/sale/imports/import_steps.h"
#include "pos/sale/imports/import_stock_check.h"
#include "pos/sale/product_lookup.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/data/dataset_query.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::db::Query;

namespace {

QString Parametro(platform::db::Connection &conexao, const char *nome)
{
    return shared::LeParametro(conexao, QLatin1String(nome)).trimmed().toUpper();
}

void Aviso(const QString &texto)
{
    shared::MostraMensagem(texto, platform::MessageKind::Warning);
}

QString NomeFuncionario(platform::db::Connection &conexao, int id)
{
    Query q(conexao, QStringLiteral("select NOME from TB_FUNCIONARIO where ID_FUNCIONARIO = :F"));
    q.param(QStringLiteral("F")).setInteger(id);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

// The sale's items, serial, lot and location rows from item number `primeiro` on are taken out again.
void DesfazItens(TVendaPdv &venda, int primeiro)
{
    nfce::TfrmNFCeGravacao &g = venda.gravacao();
    ClientDataSet &p = g.cdsProdutos;
    p.checkBrowseMode();
    for (int i = p.recordCount(); i >= 1; --i) {
        p.setRecNo(i);
        const int numero = CampoTexto(p, "Num_Item").toInt();
        if (numero < primeiro)
            continue;
        ApagaLinhasDoItem(g.cdsSeriais, numero);
        ApagaLinhasDoItem(g.cdsLote, numero);
        shared::MarcaLocaisComoExcluidos(g.prodLocais->produtoLocais, numero);
        p.deleteRecord();
    }
    venda.iItemCupom = primeiro - 1;
    venda.RecalculaTotalNota(false);
}

// The serials of an imported line: the order's own with DAV-SOLICITA-SERIAL "S", else the cashier's
// choice among the product's available serials (the quantity becomes their number). False: the line stays
// out with the warning.
bool SeriaisDaLinha(TVendaPdv &venda, const TOpcoesImportacaoDav &opcoes, int idItemPedido, int idProduto,
                    const QString &descricao, TItemTela &item, QList<int> &seriais)
{
    platform::db::Connection &conexao = venda.conexao();
    if (opcoes.solicitaSerial) {
        Query q(conexao, QStringLiteral("select ID_SERIAL from V_PED_SERIAL where ID_ITEMPEDIDO = :I order by ID_SERIAL"));
        q.param(QStringLiteral("I")).setInteger(idItemPedido);
        for (q.open(); !q.eof(); q.next())
            seriais << q.field(0).asInteger();
        return true;
    }
    if (!LeDetalheProduto(conexao, idProduto).gradeSerie)
        return true;
    const QString item3 = QString::number(idProduto) + QStringLiteral(" - ") + descricao;
    Query d(conexao, QStringLiteral("select count(*) from TB_EST_SERIAL where ID_IDENTIFICADOR = :I and STATUS = 'A'"));
    d.param(QStringLiteral("I")).setInteger(idProduto);
    d.open();
    if (d.field(0).asInteger() == 0) {
        Aviso(QStringLiteral("Não há seriais disponíveis para o item ") + item3 +
              QStringLiteral(". Este item não será importado."));
        return false;
    }
    QStringList numeros;
    auto &escolhe = venda.acoes().escolheSeriais;
    if (!escolhe || !escolhe(idProduto, descricao, numeros) || numeros.isEmpty()) {
        Aviso(QStringLiteral("Não foi informado nenhum serial para o item ") + item3 +
              QStringLiteral(". Este item não será importado."));
        return false;
    }
    item.rQtd = Currency(int(numeros.size()));
    seriais = IdsSeriais(conexao, idProduto, numeros);
    return true;
}

// The lots of an imported line in cdsLotesTemp: the order's rows, else the automatic spread over the
// product's lots by expiry (a lot-controlled product without lots comes in without them).
void LotesDaLinha(TVendaPdv &venda, int idItemPedido, int idProduto, Currency quantidade)
{
    ClientDataSet &lotes = venda.cdsLotesTemp;
    lotes.close();
    lotes.createDataSet();
    platform::db::Connection &conexao = venda.conexao();
    const TDetalheProduto d = LeDetalheProduto(conexao, idProduto);
    if (!d.controlaLoteVenda)
        return;
    const auto acrescenta = [&](Query &q, bool comBaixa) {
        for (q.open(); !q.eof(); q.next()) {
            lotes.append();
            lotes.fieldByName(QStringLiteral("ID_LOTE")).setAsInteger(q.field(0).asInteger());
            lotes.fieldByName(QStringLiteral("QTD_ATUAL")).setAsCurrency(q.field(1).asCurrency());
            lotes.fieldByName(QStringLiteral("QTD_BAIXA")).setAsCurrency(comBaixa ? q.field(1).asCurrency() : Currency());
            lotes.post();
        }
    };
    Query pedido(conexao, QStringLiteral("select ID_LOTE, QTIDADE from TB_PED_VENDA_LOTE where ID_ITEMPED = :I order by ID_LOTE"));
    pedido.param(QStringLiteral("I")).setInteger(idItemPedido);
    acrescenta(pedido, true);
    if (!lotes.isEmpty())
        return;
    Query todos(conexao, QStringLiteral("select ID_LOTE, QTD_ATUAL from TB_LOTE where ID_IDENTIFICADOR = :I order by DT_VALIDAD") +
                             (d.baixaLotePdv == QLatin1String("M") ? QStringLiteral(" desc") : QString()));
    todos.param(QStringLiteral("I")).setInteger(idProduto);
    acrescenta(todos, false);
    lotes.first();
    TVendaPdv::DistribuiLotes(lotes, quantidade);
}

// The product's V_ESTOQUE row, whatever its status (the order holds it already).
bool LinhaEstoque(platform::db::Connection &conexao, ClientDataSet &est, int idProduto)
{
    Query q(conexao, ConsultaEstoqueBase(false) + QStringLiteral(" where ves.ID_IDENTIFICADOR = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idProduto);
    q.open();
    shared::ReabreDataSetConsulta(conexao, est, q);
    est.first();
    return !est.isEmpty();
}

} // namespace

TOpcoesImportacaoDav TOpcoesImportacaoDav::Le(platform::db::Connection &conexao)
{
    TOpcoesImportacaoDav o;
    o.estoqueNegativo = Parametro(conexao, "VENDAS_ESTOQUE_NEGATIVO") == QLatin1String("S");
    o.solicitaSerial = Parametro(conexao, "DAV-SOLICITA-SERIAL") == QLatin1String("S");
    o.importaServico = Parametro(conexao, "ECF_IMPORTAR_SERVICO") == QLatin1String("S");
    o.nivelReserva = NivelReserva(Parametro(conexao, "NFCE_CONS_RESERVA_ESTOQUE"));
    return o;
}

TResultadoImportacaoDav ImportaLinhasPedido(TVendaPdv &venda, int idPedido, const TOpcoesImportacaoDav &opcoes,
                                            const TAcoesImportacaoDav &acoes, bool *linhasComTabela)
{
    platform::db::Connection &conexao = venda.conexao();
    TResultadoImportacaoDav r;
    r.cabecalho = ResultadoCabecalhoPedido::Importado;
    std::map<int, Currency> demanda;
    bool temServico = false;
    {
        Query q(conexao, QStringLiteral("select ID_IDENTIFICADOR, sum(QTD_ITEM), max(case when TIPO_ITEM = 9 then 1 else 0 end) "
                                        "from TB_PED_VENDA_ITEM where ID_PEDIDO = :P group by ID_IDENTIFICADOR"));
        q.param(QStringLiteral("P")).setInteger(idPedido);
        for (q.open(); !q.eof(); q.next()) {
            demanda[q.field(0).asInteger()] = q.field(1).asCurrency();
            temServico = temServico || q.field(2).asInteger() == 1;
        }
    }
    EscolhaServicosDav escolha = EscolhaServicosDav::Todos;
    if (opcoes.importaServico && temServico && acoes.escolheServicos)
        escolha = acoes.escolheServicos();
    if (escolha == EscolhaServicosDav::Nenhum)
        return r;

    TAcoesEstoqueImportacao acoesEstoque;
    acoesEstoque.produzComposicao = acoes.produzComposicao;
    acoesEstoque.confirmaReservada = [&](const QString &detalhes) {
        return venda.ConfirmaVendaReservada(detalhes, opcoes.nivelReserva);
    };
    acoesEstoque.informa = [](const QString &m) { shared::MostraMensagem(m, platform::MessageKind::Information); };
    TVerificacaoEstoqueImportacao estoque(QString::fromUtf8(kRotuloQtdDav), opcoes.nivelReserva,
                                          opcoes.composicaoAuto, acoesEstoque);
    ClientDataSet est;
    bool comTabela = false;

    Query q(conexao, QStringLiteral("select I.ID_ITEMPED, I.ID_IDENTIFICADOR, I.QTD_ITEM, I.VLR_UNIT, I.VLR_DESC, "
                                    "I.PRC_CUSTO, I.ID_TAB_PRECO, I.QTD_ATACADO_ITEM, I.TP_PRC_ATACADO, I.TIPO_ITEM "
                                    "from TB_PED_VENDA_ITEM I where I.ID_PEDIDO = :P order by I.ID_ITEMPED"));
    q.param(QStringLiteral("P")).setInteger(idPedido);
    for (q.open(); !q.eof(); q.next()) {
        const auto inteiro = [&](const char *c) {
            const auto f = q.field(QLatin1String(c));
            return f.isNull() ? 0 : f.asInteger();
        };
        const bool servico = inteiro("TIPO_ITEM") == 9;
        if (servico ? !opcoes.importaServico || escolha == EscolhaServicosDav::Produtos
                    : escolha == EscolhaServicosDav::Servicos)
            continue;
        const int idItem = inteiro("ID_ITEMPED");
        const int idProduto = inteiro("ID_IDENTIFICADOR");
        comTabela = comTabela || inteiro("ID_TAB_PRECO") > 0;
        if (!LinhaEstoque(conexao, est, idProduto)) {
            ++r.linhasRecusadas;
            continue;
        }
        const QString descricao = CampoTexto(est, "PROD_SERV");
        if (!opcoes.estoqueNegativo && !servico) {
            TEstoqueImportado e;
            e.idIdentificador = idProduto;
            e.descricao = descricao;
            e.qtdAtual = CampoValor(est, "QTD_ATUAL");
            e.qtdContingencia = opcoes.contaContingencia ? QtdeContingencia(conexao, idProduto) : Currency();
            e.qtdReservada = LeDetalheProduto(conexao, idProduto).qtdReserv;
            const TDesmontagem desmontar = QtdDesmontar(conexao, idProduto);
            e.composicaoPercentual = desmontar.temComposicao;
            e.qtdDesmontar = desmontar.quantidade;
            if (!estoque.Verifica(e, demanda[idProduto])) {
                ++r.linhasRecusadas;
                continue;
            }
        }
        TItemTela item;
        item.sCodigo = QString::number(idProduto);
        item.rQtd = q.field(QStringLiteral("QTD_ITEM")).asCurrency();
        item.rUnitario = q.field(QStringLiteral("VLR_UNIT")).asCurrency();
        item.sMedida = CampoTexto(est, "UNI_MEDIDA");
        item.sDescricao = descricao;
        item.sReferencia = CampoTexto(est, "COD_BARRA");
        TLinhaDocumento linha;
        if (!SeriaisDaLinha(venda, opcoes, idItem, idProduto, descricao, item, linha.idsSeriais)) {
            ++r.linhasRecusadas;
            continue;
        }
        linha.idItemPedido = idItem;
        linha.idTabPreco = inteiro("ID_TAB_PRECO");
        linha.prcCusto = q.field(QStringLiteral("PRC_CUSTO")).asCurrency();
        linha.qtdAtacado = q.field(QStringLiteral("QTD_ATACADO_ITEM")).asCurrency();
        linha.tpPrcAtacado = inteiro("TP_PRC_ATACADO");
        linha.tipoLocais = shared::kImportaItemPedido;
        linha.codigoOrigem = idPedido;
        linha.idItemOrigem = idItem;
        LotesDaLinha(venda, idItem, idProduto, item.rQtd);
        venda.AcrescentaLinhaDocumento(item, est, q.field(QStringLiteral("VLR_DESC")).asCurrency(), linha);
        venda.cdsLotesTemp.close();
        venda.cdsLotesTemp.createDataSet();
        ++r.linhasImportadas;
    }
    if (linhasComTabela)
        *linhasComTabela = comTabela;
    return r;
}

QList<int> PedidosImportados(nfce::TfrmNFCeGravacao &g)
{
    QList<int> ids;
    ClientDataSet &p = g.cdsPedido;
    p.checkBrowseMode();
    for (int i = 1; i <= p.recordCount(); ++i) {
        p.setRecNo(i);
        ids << p.fieldByName(QStringLiteral("idPedido")).asInteger();
    }
    return ids;
}

TResultadoImportacaoDav AbreCupomPedidoOrcamento(TVendaPdv &venda, int idPedido, bool importaObservacao,
                                                 bool validaVendedor, const TOpcoesImportacaoDav &opcoes,
                                                 const TAcoesImportacaoDav &acoes)
{
    platform::db::Connection &conexao = venda.conexao();
    nfce::TfrmNFCeGravacao &g = venda.gravacao();
    TEstadoVendedorImportacao estado;
    estado.vendedorVenda = CampoTexto(g.cdsNota, "ID_VENDEDOR").toInt();
    estado.bloquearAlteracao = Parametro(conexao, "NFCE_BLOQUEAR_ALTER_IMPORTACAO") == QLatin1String("S");
    estado.temDocumentoImportado = g.cdsPedido.recordCount() + g.cdsOs.recordCount() > 0;
    estado.importando = true;
    estado.manterVendedor = Parametro(conexao, "NFCE_VENDEDOR_ORIGEM_IMPORTA") == QLatin1String("S");
    const int pedidosAntes = g.cdsPedido.recordCount();
    const int primeiroItem = venda.iItemCupom + 1;

    TCabecalhoPedido cabecalho;
    TResultadoImportacaoDav r;
    r.cabecalho = ImportaCabecalhoPedido(conexao, g, idPedido, importaObservacao, acoes.carregaCliente, &cabecalho);
    if (r.cabecalho != ResultadoCabecalhoPedido::Importado)
        return r;
    try {
        if (validaVendedor && cabecalho.idVendedor > 0) {
            const DecisaoVendedor d = DecideVendedorImportacao(cabecalho.idVendedor, estado);
            bool assume = d == DecisaoVendedor::Assume;
            if (d == DecisaoVendedor::Pergunta)
                assume = shared::CaixaMensagem(PerguntaVendedorImportacao(estado.vendedorVenda,
                                                                          NomeFuncionario(conexao, estado.vendedorVenda),
                                                                          cabecalho.idVendedor,
                                                                          NomeFuncionario(conexao, cabecalho.idVendedor)),
                                                 QStringLiteral("Atenção"),
                                                 platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
            if (d != DecisaoVendedor::Mantem) {
                if (assume) {
                    g.cdsNota.edit();
                    g.cdsNota.fieldByName(QStringLiteral("ID_VENDEDOR")).setAsInteger(cabecalho.idVendedor);
                    g.cdsNota.post();
                }
                if (acoes.mostraVendedor)
                    acoes.mostraVendedor(NomeFuncionario(conexao, assume ? cabecalho.idVendedor : estado.vendedorVenda));
            }
        }
        bool comTabela = false;
        const TResultadoImportacaoDav linhas = ImportaLinhasPedido(venda, idPedido, opcoes, acoes, &comTabela);
        r.linhasImportadas = linhas.linhasImportadas;
        r.linhasRecusadas = linhas.linhasRecusadas;
        const QString aviso = AvisoTabelaPrecoDocumento(cabecalho.idTabPreco, comTabela, QStringLiteral("DAV"));
        if (cabecalho.idTabPreco > 0) {
            g.cdsNota.edit();
            g.cdsNota.fieldByName(QStringLiteral("ID_TAB_PRECO")).setAsInteger(cabecalho.idTabPreco);
            g.cdsNota.post();
        }
        if (!aviso.isEmpty())
            shared::MostraMensagem(aviso, platform::MessageKind::Information);
    } catch (...) {
        DesfazItens(venda, primeiroItem);
        ClientDataSet &pedidos = g.cdsPedido;
        pedidos.checkBrowseMode();
        while (pedidos.recordCount() > pedidosAntes) {
            pedidos.last();
            pedidos.deleteRecord();
        }
        throw;
    }
    return r;
}

} // namespace tavil::pos

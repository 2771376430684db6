#include "pos/sale/imports/sale_reopening.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale/entry/sale_item_checks.h"
#include "pos/sale/entry/sale_items.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/recording/gravacao_venda_reabertura.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_locations.h"

namespace tavil::pos {

using platform::Currency;
using platform::RoundingMode;
using platform::dataset::ClientDataSet;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// The reads of the reopening with their ids bound, in one read-only transaction.
using TPassos = TPassosVenda;

struct TLinhaGravada
{
    qint64 idNfvItem = 0;
    int numItem = 0, idIdentificador = 0, codPromo = 0, idTabPreco = 0;
    Currency qtd, unit, desc;
};

qint64 PrimeiroId(TPassos &p, const QString &sql, qint64 id)
{
    const std::vector<qint64> v = p.ids(sql, id);
    return v.empty() ? 0 : v.front();
}

// Steps 2-3: the seller, the typed complement and the customer.
void CabecalhoECliente(TVendaPdv &venda, TPassos &p, int n, const TAcoesImportacaoDav &acoes, int &idTabPreco)
{
    TGravacaoVenda &g = venda.gravacao();
    Query s(p.conexao(),
            QStringLiteral("select ID_VENDEDOR, INF_COMP_EDIT, ID_CLIENTE, ID_TAB_PRECO from TB_NFVENDA where "
                           "ID_NFVENDA = :ID"),
            &p.transacao());
    s.param(QStringLiteral("ID")).setInteger(n);
    s.open();
    if (s.eof())
        throw std::runtime_error(QStringLiteral("Venda %1 não encontrada.").arg(n).toStdString());
    const auto inteiro = [&s](const char *c) {
        const auto f = s.field(QLatin1String(c));
        return f.isNull() ? 0 : f.asInteger();
    };
    const int idCliente = inteiro("ID_CLIENTE");
    idTabPreco = inteiro("ID_TAB_PRECO");
    const QString complemento = s.field(QStringLiteral("INF_COMP_EDIT")).asString();
    AplicaVendedorImportacao(venda, inteiro("ID_VENDEDOR"), EstadoVendedorVenda(venda), acoes);
    g.Aberta.cabecalho.informacaoComplementar = complemento.left(TCabecalhoVendaAberta::kTamanhoInformacao);
    if (idTabPreco > 0)
        g.Aberta.cabecalho.idTabelaPreco = idTabPreco;
    // step 4: the sale's table chosen again on the screen (its label and the header follow)
    if (acoes.tabelaReaberta)
        acoes.tabelaReaberta(idTabPreco);

    Query c(p.conexao(),
            QStringLiteral("select nome.*, cli.ID_CASHBACK from TB_NFVENDA_NOME nome inner join TB_NFVENDA nfv on "
                           "nfv.ID_NFVENDA = nome.ID_NFVENDA left join TB_CLIENTE cli on cli.ID_CLIENTE = "
                           "nfv.ID_CLIENTE where nome.ID_NFVENDA = :ID"),
            &p.transacao());
    c.param(QStringLiteral("ID")).setInteger(n);
    c.open();
    TClienteAberto &cli = g.Aberta.cliente;
    cli.idCliente = idCliente;
    if (!c.eof()) {
        if (!c.field(QStringLiteral("ID_CASHBACK")).isNull())
            cli.idCashback = int(c.field(QStringLiteral("ID_CASHBACK")).asInteger());
        for (auto [campo, destino] : {std::pair{"NOME", &cli.nome}, std::pair{"CPF_CNPJ", &cli.cpfCnpj},
                                      std::pair{"EMAIL", &cli.email}}) {
            const QString v = c.field(QLatin1String(campo)).asString().trimmed();
            if (!v.isEmpty())
                *destino = v;
        }
    }
}

std::vector<TLinhaGravada> LinhasGravadas(TPassos &p, int n)
{
    Query q(p.conexao(),
            QStringLiteral("select ID_NFVITEM, NUM_ITEM, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, VLR_DESC, "
                           "CODPROMOSCANNTECH, ID_TAB_PRECO from TB_NFV_ITEM where ID_NFVENDA = :ID order by "
                           "ID_NFVITEM"),
            &p.transacao());
    q.param(QStringLiteral("ID")).setInteger(n);
    std::vector<TLinhaGravada> r;
    for (q.open(); !q.eof(); q.next()) {
        const auto inteiro = [&q](const char *c) {
            const auto f = q.field(QLatin1String(c));
            return f.isNull() ? 0 : f.asInteger();
        };
        TLinhaGravada l;
        l.idNfvItem = q.field(QStringLiteral("ID_NFVITEM")).asInt64();
        l.numItem = inteiro("NUM_ITEM");
        l.idIdentificador = inteiro("ID_IDENTIFICADOR");
        l.codPromo = inteiro("CODPROMOSCANNTECH");
        l.idTabPreco = inteiro("ID_TAB_PRECO");
        l.qtd = q.field(QStringLiteral("QTD_ITEM")).asCurrency();
        l.unit = q.field(QStringLiteral("VLR_UNIT")).asCurrency();
        l.desc = q.field(QStringLiteral("VLR_DESC")).asCurrency();
        r.push_back(l);
    }
    return r;
}

// Step 6 for one recorded line: the item back in the open sale, with the serials and lots it holds.
void ReabreLinha(TVendaPdv &venda, TPassos &p, int n, const TLinhaGravada &l, Currency somaProduto,
                 bool verificaComposicao, const TAcoesImportacaoDav &acoes, TVendaReaberta &reaberta)
{
    TGravacaoVenda &g = venda.gravacao();
    ClientDataSet est;
    if (!LeLinhaEstoque(p.conexao(), est, l.idIdentificador))
        throw std::runtime_error(QStringLiteral("Produto %1 não encontrado.").arg(l.idIdentificador).toStdString());
    const bool servico = CampoTexto(est, "ID_TIPOITEM") == QLatin1String("9");
    if (verificaComposicao && !servico) {
        const Currency atual = CampoValor(est, "QTD_ATUAL");
        if (somaProduto > atual &&
            !(acoes.produzComposicao && acoes.produzComposicao(l.idIdentificador, somaProduto - atual)))
            throw std::runtime_error(kMsgComposicaoNaoRealizada);
    }
    const qint64 item = l.idNfvItem;
    TLinhaDocumento doc;
    doc.idItemPedido = int(PrimeiroId(p, QStringLiteral("select ID_ITEMPED from TB_PED_VENDA_NFVENDA where "
                                                        "ID_NFVITEM = :ID"), item));
    doc.idItemOs =
        int(PrimeiroId(p, QStringLiteral("select ID_ITEMOS from TB_OS_NFVENDA where ID_NFVITEM = :ID"), item));
    doc.idTabPreco = l.idTabPreco;
    doc.tipoLocais = shared::kImportaItemNotaVenda;
    doc.codigoOrigem = n;
    doc.idItemOrigem = int(item);
    for (const qint64 s : p.ids(QStringLiteral("select ID_SERIAL from TB_NFV_SERIAL where ID_NFVITEM = :ID"), item)) {
        doc.idsSeriais << int(s);
        reaberta.seriais << int(s);
    }
    ClientDataSet &lotes = venda.cdsLotesTemp;
    lotes.close();
    lotes.createDataSet();
    {
        Query q(p.conexao(), QStringLiteral("select ID_LOTE, QTIDADE from TB_NFV_LOTE where ID_NFVITEM = :ID"),
                &p.transacao());
        q.param(QStringLiteral("ID")).setInteger(item);
        std::vector<std::pair<qint64, Currency>> dados;
        for (q.open(); !q.eof(); q.next())
            dados.emplace_back(q.field(0).asInt64(), q.field(1).asCurrency());
        for (const auto &[idLote, qtd] : dados) {
            lotes.append();
            lotes.fieldByName(QStringLiteral("ID_LOTE")).setAsInteger(idLote);
            lotes.fieldByName(QStringLiteral("QTD_BAIXA")).setAsCurrency(qtd);
            lotes.post();
            reaberta.lotes[idLote] += qtd;
        }
    }
    // A line sold at the wholesale price comes back at the price and discount it had before.
    Query atacado(p.conexao(),
                  QStringLiteral("select PRC_ORIGINAL, DESC_ORIGINAL from TB_NFV_ITEM_PRCATACADO where ID_NFVITEM = :ID"),
                  &p.transacao());
    atacado.param(QStringLiteral("ID")).setInteger(item);
    atacado.open();
    const bool vendidoAtacado = !atacado.eof();
    TItemTela t;
    t.sCodigo = QString::number(l.idIdentificador);
    t.rQtd = l.qtd;
    t.rUnitario = vendidoAtacado ? atacado.field(0).asCurrency() : l.unit;
    t.sMedida = CampoTexto(est, "UNI_MEDIDA");
    t.sDescricao = CampoTexto(est, "PROD_SERV");
    t.sReferencia = CampoTexto(est, "COD_BARRA");
    // A promotion's discount is computed again at the closing.
    Currency desconto = l.codPromo <= 0 ? l.desc.rounded(2, RoundingMode::HalfEven) : Currency();
    if (vendidoAtacado)
        desconto = atacado.field(1).asCurrency();
    const qint64 preVenda = PrimeiroId(p, QStringLiteral("select ID_ITEMPREV from TB_PREVENDA_ITEM_IMPORTADO where "
                                                         "NUM_DOCTO = :ID and DOCUMENTO = 'N'"), item);
    venda.AcrescentaLinhaDocumento(t, est, desconto, doc);
    lotes.close();
    lotes.createDataSet();
    TItemVendaAberto &acrescentado = g.Aberta.itens.linhas.back();
    if (vendidoAtacado) {
        acrescentado.precoAtacado = l.unit;
        acrescentado.precoOriginal = Currency();
        acrescentado.descontoOriginal = Currency();
    }
    if (preVenda > 0)
        acrescentado.itensPreVenda = QString::number(preVenda);
}

// Step 8's count: the recorded payments the recording of the reopened sale deletes.
void ContaPagamentos(TVendaPdv &venda, TPassos &p, int n)
{
    const std::size_t pagamentos =
        p.ids(QStringLiteral("select ID_NUMPAG from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = :ID"), n)
            .size();
    if (pagamentos == 0)
        return;
    venda.gravacao().Aberta.cabecalho.pagamentosA2Apagados = int(pagamentos);
}

} // namespace

void AbreCupomNFVenda(TVendaPdv &venda, int idNFVenda, bool bReabrindo, const TAcoesImportacaoDav &acoes)
{
    TGravacaoVenda &g = venda.gravacao();
    platform::db::TransactionOptions o = platform::db::TransactionOptions::readOnlyCommitted();
    o.isolation = platform::db::Isolation::Snapshot; // the rows and their identity read as one
    Transaction t(venda.conexao(), o);
    TPassos p(venda.conexao(), t);
    venda.promocoes.CarregaPromocoes(venda.conexao());
    int idTabPreco = 0;
    CabecalhoECliente(venda, p, idNFVenda, acoes, idTabPreco);
    const bool estoqueNegativo =
        shared::LeParametro(venda.conexao(), QStringLiteral("VENDAS_ESTOQUE_NEGATIVO")).trimmed().toUpper() ==
        QLatin1String("S");
    const bool verificaComposicao = bReabrindo && !estoqueNegativo && venda.parametros().composicaoAuto;
    TVendaReaberta reaberta;
    reaberta.idNFVenda = idNFVenda;
    reaberta.retrato = RetratoVendaGravada(venda.conexao(), t, idNFVenda);
    std::map<int, Currency> somaProduto;
    for (const TLinhaGravada &l : LinhasGravadas(p, idNFVenda)) {
        somaProduto[l.idIdentificador] += l.qtd;
        ReabreLinha(venda, p, idNFVenda, l, somaProduto[l.idIdentificador], verificaComposicao, acoes,
                    reaberta);
    }
    ContaPagamentos(venda, p, idNFVenda);
    t.commit();
    g.DefineVendaReaberta(std::move(reaberta));
}

} // namespace tavil::pos

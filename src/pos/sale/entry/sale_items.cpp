/*
 * Runs the open sale: it opens and closes it, turns a looked-up product into a priced line, checks
 * stock and discount, cancels lines and keeps the totals. GeraItemCupomTela prepares a typed item
 * and may refuse it; acrescentaLinha, which lines from documents also go through, adds the fiscal
 * data, stores the line and has the totals recalculated. The pending discount, the composition
 * flag, the chosen serials and the lots in cdsLotesTemp must be set before the item they belong
 * to. Work on a sale needs AbreVenda first, since gravacao() throws without one.
 */
#include "pos/sale/entry/sale_items.h"

#include <algorithm>

#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "pos/sale/entry/command_parser.h"
#include "pos/sale/entry/sale_item_checks.h"
#include "pos/sale/product_lookup.h"
#include "pos/sale/promotions/closing_prices.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/prices/price_table_picker.h"
#include "shared/routines/taxes/document_amounts.h"

namespace tavil::pos {

namespace db = platform::db;
using platform::RoundingMode;

namespace {

void Define(ClientDataSet &ds, const char *campo, const QVariant &valor)
{
    ds.fieldByName(QLatin1String(campo)).setValue(valor);
}

QVariant Moeda(Currency c)
{
    return QVariant::fromValue(c);
}

} // namespace

// The line total in cents, used for both the discount check and the subtotal so that they agree.
// For example 0.333 x 5.99 = 1.99467 gives 1.99.
Currency TotalLinhaItem(Currency qtd, Currency unitario)
{
    return qtd.multiplied(unitario, RoundingMode::HalfAwayFromZero).rounded(2);
}

// Any text other than "1" or "2" gives level 0, at which the stock check leaves the reserve out.
int NivelReserva(const QString &texto)
{
    const QString t = texto.trimmed();
    return t == QLatin1String("1") ? 1 : t == QLatin1String("2") ? 2 : 0;
}

// Fills only the parameters read below; others, such as casasQtd, composicaoAuto or
// modoRestaurante, are not touched here.
TParametrosVenda TParametrosVenda::Le(db::Connection &conexao)
{
    TParametrosVenda p;
    const auto par = [&](const char *nome) {
        return shared::LeParametro(conexao, QLatin1String(nome)).trimmed().toUpper();
    };
    // Only an explicit "N" turns the stock check on; with any other value verificaEstoque accepts
    // the item at once.
    p.estoqueNegativo = par("VENDAS_ESTOQUE_NEGATIVO") != QLatin1String("N");
    p.nivelReserva = NivelReserva(par("NFCE_CONS_RESERVA_ESTOQUE"));
    p.senhaCancelamentoItem = par("NFCE_SENHA_CANCELAMENTO_ITEM");
    p.padraoEtiqueta = par("TIPO_ETIQUETA_BALANCA");
    p.exibirLoteQtdZero = par("EXIBIR_LOTE_QTD_ZERO") != QLatin1String("N");
    return p;
}

TVendaPdv::TVendaPdv(db::Connection &conexao, TParametrosVenda parametros, TAcoesVenda acoes)
    : m_conexao(conexao), m_parametros(std::move(parametros)), m_acoes(std::move(acoes))
{
    CriaLotesTemp(cdsLotesTemp);
}

// The columns have to be defined before createDataSet, which opens the dataset empty and ready for
// AcrescentaLoteTemp.
void CriaLotesTemp(ClientDataSet &lotes)
{
    using namespace platform;
    lotes.addField(QStringLiteral("ID_LOTE"), ftInteger);
    lotes.addField(QStringLiteral("NUM_LOTE"), ftString, 30);
    lotes.addField(QStringLiteral("DT_VALIDAD"), ftDate);
    lotes.addField(QStringLiteral("ID_IDENTIFICADOR"), ftInteger);
    lotes.addField(QStringLiteral("QTD_ATUAL"), ftCurrency);
    lotes.addField(QStringLiteral("QTD_BAIXA"), ftCurrency).setEditFormat(QStringLiteral("0.00"));
    lotes.createDataSet();
}

// `baixa` is the quantity to take from this lot. A row left at 0 is only on offer: acrescentaLinha
// skips it.
void AcrescentaLoteTemp(ClientDataSet &lotes, const TLoteProduto &lote, Currency baixa)
{
    lotes.append();
    lotes.fieldByName(QStringLiteral("ID_LOTE")).setAsInteger(lote.id);
    lotes.fieldByName(QStringLiteral("NUM_LOTE")).setAsString(lote.numero);
    lotes.fieldByName(QStringLiteral("DT_VALIDAD")).setValue(lote.validade);
    lotes.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(lote.idProduto);
    lotes.fieldByName(QStringLiteral("QTD_ATUAL")).setAsCurrency(lote.quantidade);
    lotes.fieldByName(QStringLiteral("QTD_BAIXA")).setAsCurrency(baixa);
    lotes.post();
}

TVendaPdv::~TVendaPdv() = default;

// Callers that may run without a sale, such as SubTotal and TotalVenda, test aberta() first
// instead of relying on the exception.
TGravacaoVenda &TVendaPdv::gravacao() const
{
    if (!m_gravacao)
        throw std::logic_error("no sale is open");
    return *m_gravacao;
}

void TVendaPdv::AbreVenda()
{
    m_cupom.Limpa(); // the grid lets the last sale's items go before they do
    // Replacing the pointer drops the former sale with its items, if one was still held.
    m_gravacao = std::make_unique<TGravacaoVenda>(&m_conexao);
    m_gravacao->Aberta.cabecalho = TCabecalhoVendaAberta{}; // totals 0, no seller yet
    m_gravacao->Aberta.cliente = TClienteAberto{}; // no customer yet
    // The grid gets the address of this sale's item list, so it must be handed over again whenever
    // m_gravacao is replaced.
    m_cupom.Mostra(&m_gravacao->Aberta.itens, m_parametros.casasQtd, m_parametros.casasPreco);
    promocoes.LimpaVerificacao();
    iItemCupom = 0;
    // A discount, composition choice or serial left pending by the last sale would otherwise fall
    // on the first item of this one.
    iTipoDescAcre = 0;
    rDescontoAcrescimo = Currency();
    bMontarComposicao = false;
    sSeriaisProduto.clear();
    ajuda = QString::fromUtf8(kMsgAjudaCodigo);
    display = QStringLiteral("Caixa em Venda");
}

void TVendaPdv::FechaVenda()
{
    // The grid is emptied while the items it points to still exist; the other order would leave it
    // with a dangling pointer.
    m_cupom.Limpa();
    m_gravacao.reset();
    iItemCupom = 0;
}

// Clears only the display texts. Items, totals and a pending discount stay as they are.
void TVendaPdv::IgnoraItem()
{
    display.clear();
    textoQuantidade.clear();
    textoUnitario.clear();
}

// Leaves the loop only on Yes, so it never returns false. No, the default button, beeps and asks
// again, which makes the question a notice that the cashier has to acknowledge.
bool TVendaPdv::confirmaRepetindo(const QString &texto)
{
    for (;;) {
        if (m_acoes.bipe)
            m_acoes.bipe();
        if (shared::CaixaMensagem(texto, QStringLiteral("Atenção"),
                                  platform::MbYesNo | platform::MbIconWarning | platform::MbDefButton2) ==
            platform::AnswerYes)
            return true;
    }
}

Currency TVendaPdv::ValorDescontoAcrescimo(Currency quantidade, Currency unitario) const
{
    // Type 1 is a percentage of the whole line: 10 on 2 x 50.00 gives 10.00.
    if (iTipoDescAcre == 1)
        return (quantidade * unitario)
            .multiplied(rDescontoAcrescimo, RoundingMode::HalfAwayFromZero)
            .divided(Currency(100), RoundingMode::HalfAwayFromZero)
            .rounded(2);
    // Type 3 finds the part of a unit price that a percentage had added: 110.00 with 10 gives 110
    // x 10 / 110 = 10.00. The quantity plays no part. Other types return the pending value
    // unchanged.
    if (iTipoDescAcre == 3)
        return unitario.multiplied(rDescontoAcrescimo, RoundingMode::HalfAwayFromZero)
            .divided(rDescontoAcrescimo + Currency(100), RoundingMode::HalfAwayFromZero)
            .rounded(2);
    return rDescontoAcrescimo;
}

// Below level 2 the cashier's Yes is enough. At level 2 the supervisor's password is needed as
// well, and without a callback to ask for it the answer is no.
bool TVendaPdv::ConfirmaVendaReservada(const QString &textoEstoque, int nivel)
{
    const QString texto = QStringLiteral("Existe quantidade em estoque mas está RESERVADA.\r") +
                          textoEstoque +
                          QStringLiteral("\r\rDeseja dar sequência na venda do item mesmo assim?");
    if (shared::CaixaMensagem(texto, QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return false;
    if (nivel < 2)
        return true;
    return m_acoes.senhaSupervisor && m_acoes.senhaSupervisor();
}

// Returns whether the item may go on. A shortage is first offered to the composition, then covered
// by what can be dismantled, and only then put to the cashier. `composicaoTratada` works both
// ways: it may arrive true from GeraItemCupomTela, and it is set here when the composition deals
// with the shortage.
bool TVendaPdv::verificaEstoque(const TProdutoVenda &produto, Currency quantidade, bool &composicaoTratada)
{
    if (m_parametros.estoqueNegativo)
        return true;
    const int id = produto.idIdentificador;
    const TDetalheProduto detalhe = LeDetalheProduto(m_conexao, id);
    TSituacaoEstoque s;
    s.atual = produto.quantidadeAtual;
    s.naVenda = gravacao().Aberta.itens.QuantidadeDoProduto(id);
    s.reservada = detalhe.qtdReserv;
    s.contingencia = m_parametros.contaContingencia ? QtdeContingencia(m_conexao, id) : Currency();
    s.quantidade = quantidade;
    s.nivelReserva = m_parametros.nivelReserva;
    if (!s.falta())
        return true;
    if (!bMontarComposicao && m_parametros.composicaoAuto && m_acoes.composicao) {
        int producao = 0;
        // Only the missing part is asked for: with 10 in stock and 12 needed, 2.
        const int r = m_acoes.composicao(id, s.necessario() - s.atual, true, producao);
        // A result of 2 drops the item. Any positive result counts as handled, and 1 also passes
        // `producao` on to the sale.
        if (r == 2)
            return false;
        if (r > 0)
            composicaoTratada = true;
        if (r == 1)
            gravacao().InsereIdIdentificador(id, producao);
    }
    if (composicaoTratada)
        return true;
    const TDesmontagem desmontar = QtdDesmontar(m_conexao, id);
    // Dismantling adds to the stock: 10 on hand and 2 to dismantle cover a need of 12.
    if (desmontar.temComposicao && s.necessario() <= s.atual + desmontar.quantidade)
        return true;
    const QString texto = TextoEstoque(QString::number(id), produto.descricao, s, desmontar);
    // Separates a real shortage from one caused by the reserve. With 10 in stock, 4 already in the
    // sale, 3 reserved and 5 asked, 12 are needed, but 9 without the reserve, so the cashier may
    // decide. Asking for 7 needs 11 even without it, and the item is refused.
    if (s.faltaSemReserva()) {
        confirmaRepetindo(QStringLiteral("Não existe quantidade suficiente disponível em estoque.") + texto +
                          QStringLiteral("\rNão é possível registrar a venda desse produto.\rDeseja dar "
                                         "sequência à venda ignorando esse item ?"));
        return false;
    }
    return ConfirmaVendaReservada(texto, m_parametros.nivelReserva);
}

// Returns false only when the item is to be dropped. `desconto` is changed in place: it becomes 0
// when the cashier gives the discount up, and the item then goes on at full price.
bool TVendaPdv::aplicaDesconto(Currency linha, Currency &desconto, bool autorizar)
{
    const auto pergunta = [&](const char *inicio) {
        return QString::fromUtf8(inicio) + QStringLiteral("\r\rValor do desconto: R$ ") +
               FormataNumero(desconto) + QStringLiteral("\rValor Unitário X Quantidade: R$ ") +
               FormataNumero(linha) + QStringLiteral("\r\rDeseja cancelar esse desconto?");
    };
    const auto sim = [&](const QString &texto) {
        if (m_acoes.bipe)
            m_acoes.bipe();
        return shared::CaixaMensagem(texto, QStringLiteral("Atenção"),
                                     platform::MbYesNo | platform::MbIconWarning | platform::MbDefButton2) ==
               platform::AnswerYes;
    };
    // The discount has to be below the line total; one equal to it already goes to the question at
    // the end.
    if (desconto < linha) {
        if (!autorizar)
            return true;
        // The discount is authorised as a percentage of the line: 5.00 on 40.00 asks for 12.50.
        // The zero case keeps the division defined.
        const Currency percentual = linha.isZero()
                                        ? Currency()
                                        : desconto.multiplied(Currency(100), RoundingMode::HalfAwayFromZero)
                                              .divided(linha, RoundingMode::HalfAwayFromZero)
                                              .rounded(2);
        // After a refusal Yes drops the discount and keeps the item, while No asks for
        // authorisation again with the same percentage. Without an `autoriza` callback only Yes
        // ends the loop. The pending discount is cleared at the first refusal, but `desconto`
        // keeps its value for the next try.
        while (!(m_acoes.autoriza && m_acoes.autoriza(8, percentual))) {
            iTipoDescAcre = 0;
            rDescontoAcrescimo = Currency();
            if (sim(pergunta("O valor desejado para desconto é superior ao permitido pelo supervisor."))) {
                desconto = Currency();
                return true;
            }
        }
        return true;
    }
    if (sim(pergunta("O valor desejado para desconto é maior que o preço total do produto."))) {
        desconto = Currency();
        return true;
    }
    return false;
}

// Rounding and the price table come first, because the stock check works on the final quantity and
// the discount on the final unit price. The line is stored only after both have passed; a refusal
// clears the display texts and returns false.
bool TVendaPdv::GeraItemCupomTela(const TProdutoVenda &produto, Currency quantidade, Currency unitario)
{
    if (m_parametros.modoRestaurante) {
        if (produto.pizza) {
            MensagemPizzaRestaurante();
            IgnoraItem();
            return false;
        }
        if (produto.quantidadeTamanhos > 0) {
            MensagemItemPorTamanho();
            IgnoraItem();
            return false;
        }
    }
    const QString descricao = produto.DescricaoComNiveis();
    // A unit under two letters shows as "UN"; the item keeps its own.
    const QString medida = produto.unidade.trimmed().size() < 2 ? QStringLiteral("UN") : produto.unidade;
    TItemVendaPdv novo = ItemDoProduto(produto, quantidade.rounded(m_parametros.casasQtd),
                                       unitario.rounded(m_parametros.casasPreco), descricao, medida);
    // A read-only view of `novo`, so what is read through it after aplicaTabelaPreco includes any
    // change made there. It must not be used once `novo` is moved into acrescentaLinha.
    const TItemVendaPdv &item = novo;
    Currency descontoTabela;
    int idTabela = 0;
    aplicaTabelaPreco(novo, descontoTabela, idTabela);
    display = descricao;
    textoQuantidade = FormataNumero(item.quantidade, m_parametros.casasQtd);
    textoUnitario = FormataNumero(item.unitario, m_parametros.casasPreco);

    bool ignora = false;
    // Services and items rung up for the CFOP 5949 document skip both the composition and the
    // stock check.
    if (!produto.servico() && !bNFCe_5949) {
        bool composicaoTratada = false;
        if (bMontarComposicao && m_acoes.composicao) {
            int producao = 0;
            // With the selection switched on, the composition is asked for the full quantity, not
            // just for a shortage. A positive result makes verificaEstoque accept a shortage
            // without asking again.
            const int r = m_acoes.composicao(item.idIdentificador, item.quantidade, false, producao);
            if (r == 2)
                ignora = true;
            if (r > 0)
                composicaoTratada = true;
            if (r == 1)
                gravacao().InsereIdIdentificador(item.idIdentificador, producao);
        }
        if (!ignora && !verificaEstoque(produto, item.quantidade, composicaoTratada))
            ignora = true;
    }

    Currency desconto;
    const Currency linha = TotalLinhaItem(item.quantidade, item.unitario);
    const bool descontoF8 = (iTipoDescAcre == 1 || iTipoDescAcre == 2) && rDescontoAcrescimo > Currency();
    if (!ignora && (descontoF8 || descontoTabela > Currency())) {
        const bool porValor = iTipoDescAcre == 2 || descontoTabela > Currency();
        // A discount from the price table wins over the one typed by the cashier: with 3.00 from
        // the table and 5% pending, 3.00 is used. Table discounts count as given by value and so
        // go through authorisation.
        desconto = descontoTabela > Currency() ? descontoTabela
                   : iTipoDescAcre == 1        ? ValorDescontoAcrescimo(item.quantidade, item.unitario)
                                               : rDescontoAcrescimo;
        if (FProdutoPromocional)
            shared::ZeraDescontoPromocao(desconto, m_parametros.bloqueiaDescontoPromocao);
        // Tested again because the promotion rule above may have brought the discount down to 0.
        if (desconto > Currency() && !aplicaDesconto(linha, desconto, porValor))
            ignora = true;
        // A discount given up takes the table's with it.
        if (desconto.isZero())
            descontoTabela = Currency();
    }
    // The composition selection serves one item, even one that is dropped. The table id must be
    // set before acrescentaLinha, which reads it from the member.
    bMontarComposicao = false;
    m_idTabPrecoItem = idTabela;
    if (ignora) {
        IgnoraItem();
        return false;
    }
    try {
        acrescentaLinha(std::move(novo), descontoTabela > Currency() ? descontoTabela : desconto);
    } catch (const std::exception &) {
        // A standard exception raised while the line is being added ends in this notice and a
        // false return instead of reaching the caller.
        confirmaRepetindo(QStringLiteral(
            "Não foi possível realizar a venda deste item.\r\rVerifique possíveis problemas de:\r\r1. "
            "Impressora fora de linha (off-line).\r2. Impressora desligada.\r3. Cabo não conectado.\r4. "
            "Porta de comunicação inválida.\r5. Papel.\r6. Ausência de informações para a venda do "
            "item.\r\rDeseja dar sequência à venda ignorando esse item ?"));
        IgnoraItem();
        return false;
    }
    return true;
}

void TVendaPdv::AcrescentaLinhaDocumento(TItemVendaPdv item, Currency desconto,
                                         const TLinhaDocumento &documento)
{
    acrescentaLinha(std::move(item), desconto, &documento);
}

// Takes typed items, with `documento` null, as well as lines from documents. The item comes by
// value and is moved into the sale's list.
void TVendaPdv::acrescentaLinha(TItemVendaPdv novo, Currency desconto, const TLinhaDocumento *documento)
{
    TGravacaoVenda &g = gravacao();
    TItemVendaPdv &n = novo;
    const int id = n.idIdentificador;
    // Copied now because `novo` is moved from further down, while these values are still needed
    // for the total, the locations and the promotions.
    const Currency quantidade = n.quantidade, unitario = n.unitario;
    const QString codBarra = novo.aberto.codigoBarras, descricao = novo.aberto.descricaoCupom;
    const TDetalheProduto detalhe = LeDetalheProduto(m_conexao, id);
    const bool servico = novo.servico();
    const TAliquotasItem aliquotas = LeAliquotasItem(m_conexao, id, detalhe.idCtiCfe, servico);
    // The pending discount has already been turned into `desconto`; clearing it here keeps it off
    // the next item.
    iTipoDescAcre = 0;
    rDescontoAcrescimo = Currency();
    ajuda = QString::fromUtf8(kMsgAjudaCodigo);

    // iItemCupom goes up only near the end, so until then iItemCupom + 1 means this item.
    // CancelaItem does not lower it, so a cancelled number is not given out again.
    n.numero = iItemCupom + 1;
    if (servico) {
        if (aliquotas.temIss) {
            novo.aberto.aliquotaIss = aliquotas.iss;
            novo.aberto.baseIss = aliquotas.baseIss;
        }
    } else {
        novo.aberto.aliquotaIcms = aliquotas.icms;
    }
    n.csosn = detalhe.csosn.left(20);
    n.cf = detalhe.cf.left(20);
    novo.aberto.iat = detalhe.iat.left(1);
    novo.aberto.ippt = detalhe.ippt.left(1);
    novo.aberto.ctiCfe = detalhe.idCtiCfe.left(20);
    n.cfop = detalhe.cfop.left(20);
    novo.aberto.controlaLocais = detalhe.controlaLocais.left(20);
    novo.aberto.cstPis = detalhe.cstPis.left(3);
    novo.aberto.cstCofins = detalhe.cstCofins.left(3);
    novo.descontoItem = desconto.abs();
    novo.aberto.aliquotaTributos = aliquotas.totTrib;
    novo.aberto.aliquotaFederal = aliquotas.fed;
    novo.aberto.aliquotaEstadual = aliquotas.est;
    novo.aberto.aliquotaMunicipal = aliquotas.mun;
    novo.aberto.precoAtacado = detalhe.prcAtacado;
    novo.aberto.quantidadeMinimaAtacado = detalhe.qtdAtacado;
    n.tipoPrecoAtacado = detalhe.tpPrcAtacado;
    // The table id left by GeraItemCupomTela belongs to a typed item; a document line brings its
    // own.
    if (!documento && m_idTabPrecoItem > 0)
        n.idTabelaPreco = m_idTabPrecoItem;
    if (documento) {
        if (documento->idItemPedido > 0)
            n.idItemPedido = documento->idItemPedido;
        if (documento->idItemOs > 0)
            n.idItemOs = documento->idItemOs;
        if (documento->idTabPreco > 0)
            n.idTabelaPreco = documento->idTabPreco;
        if (documento->idKit > 0)
            novo.aberto.idKit = documento->idKit;
        if (!documento->idItensPreVenda.isEmpty())
            novo.aberto.itensPreVenda = documento->idItensPreVenda.left(500);
        // Tested for presence and not for being above 0, so a document's cost of 0 is still taken
        // over.
        if (documento->prcCusto)
            n.custo = *documento->prcCusto;
        // Quantity and price type replace the product's values together, so that they come from
        // the same source.
        if (documento->qtdAtacado > Currency()) {
            n.quantidadeAtacado = documento->qtdAtacado;
            n.tipoPrecoAtacado = documento->tpPrcAtacado;
        }
    }
    // Serials and lots are added to the stored item through this reference, since `novo` is now
    // empty of meaning.
    TItemVendaPdv &acrescentado = g.Aberta.itens.Acrescenta(std::move(novo));

    // An interim figure: RecalculaTotalNota at the end rebuilds the subtotal from all lines.
    g.Aberta.cabecalho.subtotal += TotalLinhaItem(quantidade, unitario) - desconto;

    if (documento || !sSeriaisProduto.isEmpty()) {
        // A document already carries serial ids, while a typed item has only the chosen numbers,
        // which are looked up first.
        const QList<int> seriais = documento ? documento->idsSeriais : IdsSeriais(m_conexao, id, sSeriaisProduto);
        acrescentado.seriais << seriais;
    }
    if (cdsLotesTemp.active()) {
        // Only rows with a quantity to take become lots of the item. The rows are read but not
        // removed here.
        for (cdsLotesTemp.first(); !cdsLotesTemp.eof(); cdsLotesTemp.next()) {
            const Currency baixa = CampoValor(cdsLotesTemp, "QTD_BAIXA");
            if (baixa <= Currency())
                continue;
            acrescentado.lotes.push_back({CampoTexto(cdsLotesTemp, "ID_LOTE").toInt(), baixa});
        }
    }
    if (detalhe.controlaLocais == QLatin1String("S")) {
        if (documento)
            LancaLocaisItem(documento->tipoLocais, documento->codigoOrigem, documento->idItemOrigem, id,
                            iItemCupom + 1, quantidade);
        else
            LancaLocaisItem(shared::kImportaLocalPadrao, 0, 0, id, iItemCupom + 1, quantidade);
    }
    // Has to run before the counter goes up, because the promotion row is tied to the item by
    // iItemCupom + 1.
    promocoes.AdicionaItemVerificaPromo(iItemCupom + 1, QString::number(id), codBarra, quantidade, unitario);
    ++iItemCupom;
    display = descricao;
    RecalculaTotalNota(true);
}

void TVendaPdv::LancaLocaisItem(quint8 tipo, int codigoOrigem, int idItemOrigem, int idIdentificador,
                                int numItem, Currency quantidade)
{
    shared::ImportaLocaisDoDocumento(tipo, codigoOrigem, *gravacao().prodLocais, numItem, idItemOrigem,
                                     quantidade, idIdentificador);
}

// Returns false, without a message, when no sale is open or automatic composition is off. The
// choice holds for the next item only, as GeraItemCupomTela clears it.
bool TVendaPdv::AlternaSelecaoComposicao()
{
    if (!aberta() || !m_parametros.composicaoAuto)
        return false;
    bMontarComposicao = !bMontarComposicao;
    shared::MostraMensagem(
        bMontarComposicao
            ? QStringLiteral("Seleção de itens da composição ativada.\r\nLance o item composto.")
            : QStringLiteral("Seleção de itens da composição desativada."),
        platform::MessageKind::Information);
    return true;
}

// Returns false when the item is not among the open lines or the price table forbids its removal.
// Both tests come before the first change to locations, promotions or items.
bool TVendaPdv::CancelaItem(const QString &numeroItem3)
{
    TGravacaoVenda &g = gravacao();
    TItensVendaAberta &itens = g.Aberta.itens;
    // The search compares formatted numbers, so `numeroItem3` must have the form that
    // NumeroItemCupom produces.
    const auto achado = std::find_if(itens.linhas.begin(), itens.linhas.end(), [&](const TItemVendaPdv &l) {
        return NumeroItemCupom(QString::number(l.numero)) == numeroItem3;
    });
    if (achado == itens.linhas.end()) {
        shared::MostraMensagem(QString::fromUtf8(kMsgItemJaCancelado), platform::MessageKind::Warning);
        return false;
    }
    const int numero = achado->numero;
    if (tabelaPrecos) {
        AtualizaLinhasTabela();
        if (!tabelaPrecos->PodeExcluir_Item(itens.Posicao(numero))) {
            display.clear();
            return false;
        }
    }
    // Found again by number rather than through `achado`, since AtualizaLinhasTabela has run in
    // between. The reference is not to be used after Cancela.
    TItemVendaPdv &p = *itens.Item(numero);
    // The grid keeps the item's lines as they stood, then the discount given back and the cancellation.
    TItemCanceladoAberto cancelado{p, std::nullopt, iItemCupom};
    shared::MarcaLocaisComoExcluidos(g.prodLocais->produtoLocais, numero); // ExcluiLocaisItem
    cancelado.estorno = promocoes::EstornaPromocaoItem(promocoes, p);
    bool ok = false;
    const int preVenda = p.aberto.itensPreVenda.trimmed().toInt(&ok);
    if (ok && preVenda > 0)
        g.Aberta.importados.itensPreVendaExcluidos.push_back(preVenda);
    itens.Cancela(std::move(cancelado)); // with its lots and serials
    RecalculaTotalNota(false);
    display.clear();
    return true;
}

// Rebuilds the subtotal from the lines, so repeated calls do not add up. The flag decides whether
// the promotion discount is taken off as well: a line of 20.00 with 1.00 of its own and 2.00 of
// promotion counts 17.00 with true and 19.00 with false.
void TVendaPdv::RecalculaTotalNota(bool bCalculaScann)
{
    TGravacaoVenda &g = gravacao();
    Currency subtotal;
    for (const TItemVendaPdv &p : g.Aberta.itens.linhas) {
        const Currency linha = TotalLinhaItem(p.quantidade, p.unitario);
        const Currency desconto = bCalculaScann ? p.descontoItem + p.descontoPromocao : p.descontoItem;
        subtotal += linha - desconto.rounded(2);
    }
    // The promotions' discount is the sum over the check rows a promotion consumed.
    g.Aberta.cabecalho.descontoPromocoes = promocoes.DescontoPromocoes().toDouble();
    g.Aberta.cabecalho.subtotal = subtotal;
    // The grid follows the items as the totals do.
    m_cupom.Atualiza();
}

Currency TVendaPdv::SubTotal() const
{
    return aberta() ? gravacao().Aberta.cabecalho.subtotal : Currency();
}

Currency TVendaPdv::TotalVenda() const
{
    if (!aberta())
        return Currency();
    const TCabecalhoVendaAberta &n = gravacao().Aberta.cabecalho;
    // The line discounts are already out of the subtotal; freight, insurance and expenses go on
    // top.
    return n.subtotal + n.frete + n.seguro + n.despesas;
}

// Spreads `valor` over the lots from the current row onwards, so the caller must have placed the
// cursor and sorted the rows. With lots of 3, 0 and 4 and a value of 10, the first takes 3, the
// second is passed over and the last takes 7.
void TVendaPdv::DistribuiLotes(ClientDataSet &lotes, Currency valor)
{
    Currency resta = valor;
    while (!lotes.eof() && resta > Currency()) {
        const bool ultima = lotes.recNo() == lotes.recordCount();
        const Currency atual = CampoValor(lotes, "QTD_ATUAL");
        lotes.edit();
        // The last lot takes all that remains, even beyond its stock, so the whole value is
        // assigned whenever the loop reaches it.
        if (ultima) {
            Define(lotes, "QTD_BAIXA", Moeda(resta));
            resta = Currency();
        } else if (atual > Currency()) {
            const Currency toma = std::min(resta, atual);
            Define(lotes, "QTD_BAIXA", Moeda(toma));
            resta -= toma;
        }
        lotes.post();
        if (ultima)
            break;
        lotes.next();
    }
}

} // namespace tavil::pos

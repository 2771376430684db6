/*
 * Fills the rest of the document: items, totals, transport, additional data, intermediary,
 * payments and billing. The order matters: montaTotais adds up the groups montaItens left in
 * m_doc, montaInformacoes quotes those totals, and montaPagamentosCobranca decides by vNF whether
 * there is anything to pay or bill. The identification group must be ready before the items, which
 * read its environment, purpose, destination and consumer flag. Methods returning bool show a
 * message and give false to refuse the issue; the billing step instead throws when it needs the
 * user's answer.
 */
#include "fiscal/issuing/gera_nfe.h"

#include "fiscal/enums/identification_codes.h"
#include "fiscal/issuing/regras_nfe_produto.h"
#include "fiscal/issuing/regras_nfe_totais.h"
#include "fiscal/issuing/regras_nfe_venda.h"
#include "fiscal/nfe/nota_fiscal.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/composition_yield.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/parameters/stock_write_off.h"
#include "shared/routines/parameters/trava_estoque_produtos.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/text/text_normalization.h"

// The item loop, the totals, the transport, the additional data, the payments and the billing group.
namespace tavil::fiscal {

using platform::Currency;
using platform::db::Query;
using shared::ApenasNumeros;
using shared::MostraMensagem;
using shared::TiraCaracteresEspeciais;

namespace {

// CFOPs whose items take the foreign-trade taxable unit even when the customer is not abroad. The
// test in montaItens uses the item's final CFOP, after the fallback to the document's.
const QStringList kCfopsUnidadeExterior = {
    QStringLiteral("1501"), QStringLiteral("2501"), QStringLiteral("5501"), QStringLiteral("5502"),
    QStringLiteral("5504"), QStringLiteral("5505"), QStringLiteral("6501"), QStringLiteral("6502"),
    QStringLiteral("6504"), QStringLiteral("6505"), QStringLiteral("5101"), QStringLiteral("6101")};

QString formataQuantidade(Currency v)
{
    return platform::FormatFloat(QStringLiteral("###,###,##0.0000"), v);
}

} // namespace

// Finds the taxable unit of an item bound for abroad: the unit's UNIDADE_EX, or its own UNIDADE
// when that is blank after cleaning. A unit missing from the table yields an empty row and so no
// unit. The query runs in the issue's transaction and is closed when the lambda returns.
QString TGeraNFe::unidadeTributavelExterior(const QString &unidade)
{
    const TLinhaDados u = [&] {
        Query q(m_conexao, QStringLiteral("select UNIDADE, UNIDADE_EX from TB_UNI_MEDIDA where UNIDADE = :U"),
                m_transacao.get());
        q.param(QStringLiteral("U")).setString(unidade);
        q.open();
        const TLinhas l = LeLinhas(q);
        return l.empty() ? TLinhaDados() : l.front();
    }();
    const QString ex = TiraCaracteresEspeciais(u.texto(QStringLiteral("UNIDADE_EX"))).trimmed();
    return ex.isEmpty() ? TiraCaracteresEspeciais(u.texto(QStringLiteral("UNIDADE"))).trimmed() : ex;
}

// Accepts the item if the stock alone covers it, or the stock plus what can be obtained by
// dismantling. With 5 in stock and 3 from dismantling, 8 passes and 9 is refused with a message
// showing the quantities.
bool TGeraNFe::estoqueSuficiente(const TLinhaDados &item, Currency atual)
{
    const Currency quantidade = item.valor(QStringLiteral("QTD_ITEM"));
    // The common case ends here, so the dismantling calculation runs only for items the stock
    // can't cover.
    if (atual >= quantidade)
        return true;
    const shared::TQtd_Desmontar d = shared::tFuncoesComposicao::Qtd_Desmontar_Percentual(
        item.inteiro(QStringLiteral("ID_IDENTIFICADOR")));
    if (quantidade <= atual + d.Qtde)
        return true;
    MostraMensagem(
        QStringLiteral("Atenção!\rQuantidade em estoque insuficiente!\r\r") +
            item.texto(QStringLiteral("ID_IDENTIFICADOR")) + QStringLiteral(" - ") +
            item.texto(QStringLiteral("PRODUTO")) + QLatin1Char(' ') + item.texto(QStringLiteral("NIVEL1")) +
            QLatin1Char(' ') + item.texto(QStringLiteral("NIVEL2")) +
            QStringLiteral("\rQuantidade em estoque: ") + formataQuantidade(atual) + QLatin1Char('\r') +
            (d.bTem_Composicao ? QStringLiteral("Quantidade Desmontar: ") + formataQuantidade(d.Qtde)
                               : QString()) +
            QStringLiteral("\rQuantidade comercializada: ") + formataQuantidade(quantidade),
        platform::MessageKind::Information);
    return false;
}

// Builds one detail per row of m_itens, in that order. The contexts are prepared once before the
// loop; a refusal inside it returns at once and leaves m_doc partly filled, so the caller must not
// use the document after false.
bool TGeraNFe::montaItens()
{
    TContextoICMS ctx;
    // The Simples rules need both the issuer's option and the CRT already placed in m_doc, so the
    // issuer group has to be filled before this method runs.
    ctx.simples =
        shared::OpcaoSimples(m_emitente.texto(QStringLiteral("SIMPLES"))) == shared::TOpcaoSimples::Optante &&
        m_doc->Emit.CRT == TfscCRT::crtSimplesNacional;
    ctx.consumidorFinal = m_doc->Ide.indFinal == TfscConsumidorFinal::cfConsumidorFinal;
    ctx.venda = m_venda;
    ctx.taxaSTEmitente = m_taxaST;
    ctx.aliquotaSimples = m_simples.valor(QStringLiteral("ALIQUOTA"));
    ctx.versao400 = m_versao400;
    ctx.ufEmitente = m_emitente.texto(QStringLiteral("UF")).trimmed();
    ctx.hoje = QDate::currentDate();
    ctx.producao = m_doc->Ide.tpAmb == TfscTipoAmbiente::taProducao;
    // A sale deducts the relief by the rule its total was computed with; a purchase document by its "S".
    const QString subtraiDeson = m_nfvenda.texto(QStringLiteral("SUBTRAI_ICMS_DESON"));
    ctx.subtraiDesoneracao =
        m_venda ? shared::SubtraiDesoneracaoDoTotal(
                      subtraiDeson, shared::LeParametro(m_conexao, QStringLiteral("NFE_SUBTRAIR_ICMS_DESON")))
                : subtraiDeson.trimmed() == QLatin1String("S");
    // The sharing with the destination state applies to an interstate sale to a final consumer who is
    // not a contributor.
    const bool partilhaDestino = m_venda && m_doc->Ide.idDest == TfscDestinoOperacao::doInterestadual &&
                                 ctx.consumidorFinal &&
                                 m_doc->Dest.indIEDest == TfscindIEDest::inNaoContribuinte;
    const bool ipiDevolvido = devolucaoIPI();
    const QString referenciaNoXML = shared::LeParametro(m_conexao, QStringLiteral("NFE_REFERENCIA_NO_XML"));
    const QString ufCliente = m_cliente.texto(QStringLiteral("UF")).trimmed();
    const QString cfopDocumento = m_documento.texto(QStringLiteral("CFOP")).trimmed();
    TContextoProduto cp;
    cp.versao400 = m_versao400;
    cp.nfe = m_modelo == TfscModeloDF::moNFe;
    cp.venda = m_venda;
    // An export context needs both a customer in state "EX" and a document CFOP starting with 7 or
    // 3; the state alone sets only ufExterior.
    cp.exportacao =
        ufCliente.toUpper() == QLatin1String("EX") &&
        (cfopDocumento.startsWith(QLatin1Char('7')) || cfopDocumento.startsWith(QLatin1Char('3')));
    // A customer without a state is treated as consuming in the issuer's own state.
    cp.ufConsumo = ufCliente.isEmpty() ? m_emitente.texto(QStringLiteral("UF")).trimmed() : ufCliente;
    cp.ufExterior = ufCliente.toUpper() == QLatin1String("EX");
    const bool clienteExterior =
        m_cliente.texto(QStringLiteral("ID_CIDADE")).trimmed() == QLatin1String("9999999");
    // The stock is checked only for a sale issued in production that does not come from coupons.
    const bool verificaEstoque =
        m_venda && m_doc->Ide.tpAmb == TfscTipoAmbiente::taProducao &&
        shared::LeParametro(m_conexao, QStringLiteral("VENDAS_ESTOQUE_NEGATIVO")) == QLatin1String("N") &&
        !shared::NotaConvertidaDeCupom(m_conexao, int(m_id));
    // The products' turns are taken in the transaction before the check and held until the stock has
    // moved at the authorisation or the issue ended: two stations selling the last unit check one after the
    // other, each against the stock the other left. The products' own rows stay free for their saves.
    const QHash<int, Currency> estoque =
        verificaEstoque ? shared::TravaEstoqueDaVenda(*m_transacao, int(m_id)) : QHash<int, Currency>();
    // Reset for each run: PreencheDIFALItem receives it item after item and montaInformacoes reads
    // the result, so an amount left from an earlier attempt would otherwise carry over.
    m_fundoPobreza = Currency();
    int contador = 0;
    for (const TLinhaDados &item : m_itens) {
        QString erro;
        // Batches, vehicle and weapon data, sharing, notes and serial numbers are looked up by the
        // row's id, fuel data by the product's. Two rows of one product thus share the fuel record
        // but keep their own batches.
        const qint64 idItem = item.inteiro(m_colunaLinha);
        const auto combustivel = m_combustiveis.constFind(item.inteiro(QStringLiteral("ID_IDENTIFICADOR")));
        const TItemFiscal fiscal = ItemFiscalDaLinha(
            item, combustivel != m_combustiveis.cend() ? &*combustivel : nullptr, m_lotes.value(idItem));
        const bool servico = fiscal.tipoItem == 9;
        // Tested before Det.New, so an item refused for lack of its ANP code adds no detail.
        if (!servico && FaltaCodigoANP(fiscal, erro)) {
            MostraMensagem(erro, platform::MessageKind::Information);
            return false;
        }
        TDetCollectionItem &det = m_doc->Det.New();
        TProd &p = det.Prod;
        p.nItem = ++contador;
        const QString referencia = item.texto(QStringLiteral("REFERENCIA"));
        // The reference is sent as product code unless the parameter is exactly "N" or the
        // reference is blank; in those cases the internal identifier is used. An unset parameter
        // therefore favours the reference.
        p.cProd = referenciaNoXML != QLatin1String("N") && !referencia.trimmed().isEmpty()
                      ? referencia
                      : item.texto(QStringLiteral("ID_IDENTIFICADOR"));
        p.xProd = TiraCaracteresEspeciais(item.texto(QStringLiteral("DESCRICAO")));
        p.NCM = item.texto(QStringLiteral("COD_NCM")).trimmed();
        const QString extipi = item.texto(QStringLiteral("EXTIPI")).trimmed();
        // Padded on the left to three digits: "1" becomes "0001", whose last three are "001". A
        // blank value leaves the field unset.
        if (!extipi.isEmpty())
            p.EXTIPI = (QStringLiteral("000") + extipi).right(3);
        p.CFOP = item.texto(QStringLiteral("CFOP")).trimmed();
        // An item without its own CFOP takes the document's. This must precede the product groups
        // and the stock test, which decide by p.CFOP.
        if (p.CFOP.isEmpty())
            p.CFOP = cfopDocumento;
        p.uCom = shared::LimpaCaracteresEspeciais(item.texto(QStringLiteral("UNI_MEDIDA"))).trimmed();
        if (p.uCom.isEmpty())
            p.uCom = QStringLiteral("UN");
        p.qCom = item.valor(QStringLiteral("QTD_ITEM"));
        p.vProd = item.valor(QStringLiteral("VLR_TOTAL"));
        double unitario = item.valor(QStringLiteral("VLR_UNIT")).toDouble();
        // A missing unit price is derived from the total: 10.00 for 4 units gives 2.5. The
        // quantity is tested as well, to avoid a division by zero; with no quantity the price
        // stays 0.
        if (unitario == 0 && p.qCom != 0)
            unitario = p.vProd.toDouble() / p.qCom.toDouble();
        p.vUnCom = unitario;
        p.vDesc = item.valor(QStringLiteral("VLR_DESC"));
        p.vFrete = item.valor(QStringLiteral("VLR_FRETE"));
        p.vSeg = item.valor(QStringLiteral("VLR_SEGURO"));
        p.vOutro = item.valor(QStringLiteral("VLR_DESPESA"));
        p.IndTot = TfscIndicadorTotal::itSomaTotalNFe;
        det.Imposto.vTotTrib = item.valor(QStringLiteral("VLR_TOT_TRIB"));

        QString notaLotes;
        // A service takes only these two groups; the stock, origin, ICMS, IPI and import steps
        // apply to goods alone.
        if (servico) {
            // A service: ISSQN, PIS and COFINS.
            PreencheISSQNItem(det, fiscal, m_emitente.inteiro(QStringLiteral("ID_CIDADE")),
                              fiscal.codigoServico);
            PreenchePISCOFINSItem(det, fiscal);
        } else {
            // cp is shared by the whole loop, so both unit fields are assigned for every product;
            // otherwise one item's foreign unit would pass to the next. The unit is looked up only
            // when it is needed.
            cp.unidadeExterior = clienteExterior || kCfopsUnidadeExterior.contains(p.CFOP);
            cp.unidadeTributavel = cp.unidadeExterior
                                       ? unidadeTributavelExterior(item.texto(QStringLiteral("UNI_MEDIDA")))
                                       : QString();
            notaLotes = PreencheGruposProduto(det, fiscal, cp);
            PreencheVeiculoArmaItem(det, m_especificos.value(idItem), cp);
            if (!PreencheImportacaoItem(det, item, cp, erro)) {
                MostraMensagem(erro, platform::MessageKind::Information);
                return false;
            }
            // Only a CFOP that writes off stock is checked. The quantity comes from the map
            // TravaEstoqueDaVenda returned, and from the row's QTD_ATUAL only for a product
            // missing in that map.
            if (verificaEstoque && shared::TipoBaixaEstoqueCFOP(p.CFOP, m_conexao) == QLatin1String("S") &&
                !estoqueSuficiente(item, estoque.value(int(item.inteiro(QStringLiteral("ID_IDENTIFICADOR"))),
                                                       item.valor(QStringLiteral("QTD_ATUAL")))))
                return false;
            // The origin is required before the ICMS group is built, so the user gets a message
            // naming the origin and not the CSOSN message below.
            if (OrigemDoItem(fiscal).isEmpty()) {
                MostraMensagem(MensagemItemSemOrigem(fiscal), platform::MessageKind::Warning);
                return false;
            }
            // The document's ICMS totals go in along with the item. A false result is reported as
            // a missing CSOSN.
            if (!PreencheICMSItem(det, fiscal, ctx, m_doc->Total.ICMSTot)) {
                MostraMensagem(
                    QStringLiteral("Seu sistema está configurado como empresa do SIMPLES. Neste caso é "
                                   "necessário, por exigência da Legislação da NFe que se informe o CSOSN no "
                                   "cadastro dos produtos do estoque \r\rConfira o campo CSOSN na ficha de "
                                   "cadastro do produto"),
                    platform::MessageKind::Information);
                return false;
            }
            // The sharing is filled for sales only; partilhaDestino tells whether this document is
            // subject to it, and a row absent from m_partilhas passes an empty record.
            if (m_venda)
                PreencheDIFALItem(det, m_partilhas.value(idItem), partilhaDestino, m_versao400,
                                  m_doc->Total.ICMSTot, m_fundoPobreza);
            if (!PreencheIPIPISCOFINSItem(det, fiscal, erro)) {
                MostraMensagem(erro, platform::MessageKind::Information);
                return false;
            }
            // Applied after the IPI group has been filled for the item, so the step works on a
            // detail whose ordinary taxes are complete.
            if (ipiDevolvido)
                AplicaIPIDevolvido(det, item);
        }
        // Written last for goods and services alike, since the batch note is known only after
        // PreencheGruposProduto; for a service that note is empty.
        PreencheTextoItem(det, item, m_observacoes.value(idItem), notaLotes, m_seriais.value(idItem));
    }
    return true;
}

// True only for a return document: for an issuer opted into Simples, and for one not opted only
// when NAO_CONTRIBUINTE_IPI is "S". Any other Simples setting gives false. It reads the purpose
// montaReferencias set, so the references must be ready first.
bool TGeraNFe::devolucaoIPI() const
{
    if (m_doc->Ide.finNFe != TfscFinalidadeNFe::fnDevolucao)
        return false;
    const shared::TOpcaoSimples simples = shared::OpcaoSimples(m_emitente.texto(QStringLiteral("SIMPLES")));
    return simples == shared::TOpcaoSimples::Optante ||
           (simples == shared::TOpcaoSimples::NaoOptante &&
            shared::LeParametro(m_conexao, QStringLiteral("NAO_CONTRIBUINTE_IPI")) == QLatin1String("S"));
}

// Adds up the withheld CSLL and IRRF over the item rows, which are not taken from the details:
// rows with 1.50 and 2.25 of CSLL give 3.75. Must run after montaItens, whose groups
// SomaTotaisDosItens sums.
void TGeraNFe::montaTotais()
{
    const TLinhaDados &d = m_documento;
    TRetencoesServico retencoes;
    for (const TLinhaDados &item : m_itens) {
        retencoes.csll += item.valor(QStringLiteral("RET_CSLL"));
        retencoes.irrf += item.valor(QStringLiteral("RET_IRRF_ISS"));
    }
    PreencheTotaisServicoRetencoes(*m_doc, d, m_venda, retencoes);
    // Every total that adds up the items is the sum of the groups the items carry (the authority compares
    // them one by one), vNF by the layout's formula over them.
    SomaTotaisDosItens(*m_doc);
}

// Fills freight mode, carrier, vehicle and volumes. The only refusal is a plate of the wrong
// length.
bool TGeraNFe::montaTransporte()
{
    TTransp &t = m_doc->Transp;
    const QString frete = m_documento.texto(QStringLiteral("TIPO_FRETE")).trimmed();
    if (frete == QLatin1String("0"))
        t.modFrete = TfscModalidadeFrete::mfContaEmitente;
    else if (frete == QLatin1String("1"))
        t.modFrete = TfscModalidadeFrete::mfContaDestinatario;
    else if (frete == QLatin1String("2"))
        t.modFrete = TfscModalidadeFrete::mfContaTerceiros;
    else if (frete == QLatin1String("3"))
        t.modFrete = TfscModalidadeFrete::mfProprioRemetente;
    else if (frete == QLatin1String("4"))
        t.modFrete = TfscModalidadeFrete::mfProprioDestinatario;
    else if (frete == QLatin1String("9") || frete.isEmpty())
        t.modFrete = TfscModalidadeFrete::mfSemFrete;

    const TLinhaDados &c = m_transportador;
    // The carrier's group depends on its name alone; without one, the plate below is still
    // examined.
    if (!c.texto(QStringLiteral("NOME")).trimmed().isEmpty()) {
        t.Transporta.CNPJCPF = ApenasNumeros(c.texto(QStringLiteral("CNPJ")));
        t.Transporta.xNome = c.texto(QStringLiteral("NOME"));
        t.Transporta.IE = ApenasNumeros(c.texto(QStringLiteral("INSC_ESTAD")));
        t.Transporta.xEnder =
            shared::TiraEspacos(TiraCaracteresEspeciais(c.texto(QStringLiteral("ENDERECO"))));
        t.Transporta.xMun = TiraCaracteresEspeciais(c.texto(QStringLiteral("CIDADE")));
        t.Transporta.UF = c.texto(QStringLiteral("SIGLA_UF")).trimmed();
    }
    QString placa;
    // Upper case and only 0-9 and A-Z remain, so "abc-1d23" becomes "ABC1D23", seven characters
    // and accepted, while "AB-12" leaves four and is refused.
    for (const QChar ch : c.texto(QStringLiteral("PLA_VEICULO")).toUpper())
        if ((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) ||
            (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')))
            placa += ch;
    const QString ufPlaca = c.texto(QStringLiteral("UF_VEICULO")).trimmed();
    // The vehicle: a plate of 6 or 7 letters and digits with its state when typed and the carrier's ANTT
    // registration; a plate of another length is refused; no plate, no vehicle.
    if (placa.size() >= 6 && placa.size() <= 7) {
        t.veicTransp.placa = placa;
        if (!ufPlaca.isEmpty())
            t.veicTransp.UF = ufPlaca;
        t.veicTransp.RNTC = c.texto(QStringLiteral("ANTT")).trimmed();
    } else if (!placa.isEmpty()) {
        MostraMensagem(QStringLiteral("Placa ou UF da Placa da Transportadora não cadastrada corretamente"),
                       platform::MessageKind::Information);
        return false;
    }
    const int volumes = m_documento.inteiro(QStringLiteral("QTD_VOLUME"));
    // With no volume count the whole group is left out, the weights and the description of the
    // volumes included.
    if (volumes > 0) {
        TVolCollectionItem &v = t.Vol.New();
        v.qVol = volumes;
        v.esp = TiraCaracteresEspeciais(m_documento.texto(QStringLiteral("ESPECIE")));
        v.marca = TiraCaracteresEspeciais(m_documento.texto(QStringLiteral("MARCA")));
        v.nVol = TiraCaracteresEspeciais(m_documento.texto(QStringLiteral("NUM_VOLUME")));
        v.pesoL = m_documento.valor(QStringLiteral("PES_LIQUIDO"));
        v.pesoB = m_documento.valor(QStringLiteral("PES_BRUTO"));
    }
    return true;
}

// Collects the data for the complementary text, then fills the export and purchase groups. It
// reads the totals and m_fundoPobreza, so montaItens and montaTotais come first. Returns false
// only for an export sale without its shipping place.
bool TGeraNFe::montaInformacoes()
{
    auto linhas = [](QString texto) {
        // Line breaks become "|". The pair "\r\n" is replaced first, so "a\r\nb\nc" gives "a|b|c";
        // in the other order a stray "\r" would remain in the text.
        texto.replace(QLatin1String("\r\n"), QLatin1String("|")).replace(QLatin1Char('\n'), QLatin1Char('|'));
        return texto;
    };
    const bool nfce = m_modelo == TfscModeloDF::moNFCe;
    const TICMSTot &t = m_doc->Total.ICMSTot;
    TDadosInformacoesComplementares d;
    d.nfce = nfce;
    d.venda = m_venda;
    for (const TLinhaDados &c : m_complementos) {
        const QString texto = c.texto(QStringLiteral("DESC_CMPL")).trimmed();
        // A sale drops blank complements and trims the others; a purchase keeps its rows as
        // stored, blank ones too.
        if (m_venda && texto.isEmpty())
            continue;
        d.complementos << linhas(m_venda ? texto : c.texto(QStringLiteral("DESC_CMPL")));
    }
    d.ipiDevolvido = t.vIPIDevol;
    d.fcpST = t.vFCPST;
    // The three configured messages go into an NF-e only, in this order.
    if (!nfce)
        for (const QString &chave : {QStringLiteral("NFE-MENSAGEM1"), QStringLiteral("NFE-MENSAGEM2"),
                                     QStringLiteral("NFE-MENSAGEM3")})
            d.mensagens << shared::LeParametro(m_conexao, chave);
    d.identificacaoPrograma = IdentificacaoPrograma;
    d.tributosFederais = m_documento.valor(QStringLiteral("TOT_TRIB_FED"));
    d.tributosEstaduais = m_documento.valor(QStringLiteral("TOT_TRIB_EST"));
    d.tributosMunicipais = m_documento.valor(QStringLiteral("TOT_TRIB_MUN"));
    if (m_venda && !nfce) {
        d.fonteIBPT = shared::LeParametro(m_conexao, QStringLiteral("FONTE_ALIQUOTAS_IBPT"));
        d.chaveIBPT = shared::LeParametro(m_conexao, QStringLiteral("CHAVE_ALIQUOTAS_IBPT"));
    }
    d.icmsUFDestino = t.vICMSUFDest;
    d.icmsUFRemetente = t.vICMSUFRemet;
    d.fcpUFDestino = t.vFCPUFDest;
    d.fundoPobreza = m_fundoPobreza;
    if (m_venda)
        d.complementoEditado = linhas(m_nfvenda.texto(QStringLiteral("INF_COMP_EDIT")));
    m_doc->InfAdic.infCpl = MontaInformacoesComplementares(d);

    // Export: the shipping place of a sale abroad.
    const QString cfop = m_documento.texto(QStringLiteral("CFOP")).trimmed();
    if (!nfce && m_venda &&
        m_cliente.texto(QStringLiteral("UF")).trimmed().toUpper() == QLatin1String("EX") &&
        (cfop.startsWith(QLatin1Char('7')) || cfop.startsWith(QLatin1Char('3')))) {
        const QString uf = m_documento.texto(QStringLiteral("UF_EMBARQ")).trimmed();
        const QString local = m_documento.texto(QStringLiteral("LOC_EMBARQ")).trimmed();
        const QString despacho = m_documento.texto(QStringLiteral("LOC_DESPACHO")).trimmed();
        // All three shipping fields are required: one blank among state, place and dispatch
        // refuses the issue before any of them is written to the document.
        if (uf.isEmpty() || local.isEmpty() || despacho.isEmpty()) {
            MostraMensagem(QStringLiteral("Local do Embarque não definido na Nota Fiscal."),
                           platform::MessageKind::Information);
            return false;
        }
        m_doc->exporta.UFSaidaPais = uf;
        m_doc->exporta.xLocExporta = local;
        m_doc->exporta.xLocDespacho = despacho;
    }
    // Public purchase references.
    if (m_venda) {
        m_doc->compra.xNEmp = m_documento.texto(QStringLiteral("NOTA_EMPENHO_COMPRA")).trimmed();
        m_doc->compra.xPed = m_documento.texto(QStringLiteral("PEDIDO_COMPRA")).trimmed();
        m_doc->compra.xCont = m_documento.texto(QStringLiteral("CONTRATO_COMPRA")).trimmed();
    }
    return true;
}

// Names the marketplace of the sale, only when montaIde marked the operation as having an
// intermediary. If the document's ID_INTERMED matches no row, the group stays empty and the issue
// goes on.
void TGeraNFe::montaIntermediador()
{
    if (m_doc->Ide.indIntermed != TindIntermed::iiOperacaoComIntermediador)
        return;
    const TLinhaDados i = PrimeiraLinha(
        m_conexao, *m_transacao,
        QStringLiteral("select C.CPF_CNPJ, M.IDENT_USUARIO from TB_INTERMED_MKTPLACE M join V_CLIENTES C on "
                       "C.ID_CLIENTE = M.ID_CLIENTE where M.ID_INTERMED = :ID"),
        m_documento.inteiro(QStringLiteral("ID_INTERMED")));
    if (i.vazia())
        return;
    m_doc->infIntermed.CNPJ = ApenasNumeros(i.texto(QStringLiteral("CPF_CNPJ")));
    m_doc->infIntermed.idCadIntTran = i.texto(QStringLiteral("IDENT_USUARIO")).trimmed();
}

// Waits for the user's yes or no, so it belongs outside an open transaction:
// montaPagamentosCobranca holds the products' turns and therefore never calls it, but throws to
// have it asked later.
bool PerguntaImportacaoFaturas()
{
    return shared::CaixaMensagem(
               QStringLiteral("Deseja importar para a NFe as faturas dos documentos selecionados?"),
               QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
}

// Fills the payments for layout 4.00, then the billing group where one applies. Needs the final
// vNF and purpose. May leave by TPerguntaFaturasPendente, in which case the billing group has not
// been filled.
void TGeraNFe::montaPagamentosCobranca()
{
    Currency cashback;
    if (m_versao400) {
        TDadosPagamento d;
        d.totalNF = m_doc->Total.ICMSTot.vNF;
        d.troco = m_documento.valor(QStringLiteral("VLR_TROCO"));
        d.idFmaPgto = m_documento.inteiro(QStringLiteral("ID_FMAPGTO"));
        d.preFatura = m_preFatura;
        d.hoje = QDate::currentDate();
        d.homologacao = m_doc->Ide.tpAmb == TfscTipoAmbiente::taHomologacao;
        d.cnpjEmitente = m_emitente.texto(QStringLiteral("CNPJ"));
        // An adjustment, a return and a document of no value (a complement of tax) move no money.
        d.semPagamento = m_doc->Ide.finNFe == TfscFinalidadeNFe::fnAjuste ||
                         m_doc->Ide.finNFe == TfscFinalidadeNFe::fnDevolucao || d.totalNF <= Currency();
        if (m_venda) {
            // Only the existence of a row matters, hence "first 1" and the negated vazia(). The
            // payment number is cast to text because the linking table's side is compared as
            // trimmed text.
            d.boletoCrediario =
                !PrimeiraLinha(
                     m_conexao, *m_transacao,
                     QStringLiteral("select first 1 B.ID_CTAREC from TB_CTAREC_BOLETO B join "
                                    "TB_NFV_CTAREC NC on NC.ID_CTAREC = B.ID_CTAREC join "
                                    "TB_NFVENDA_FMAPAGTO_NFCE P on P.ID_NFVENDA = NC.ID_NFVENDA "
                                    "and cast(P.ID_NUMPAG as varchar(10)) = trim(NC.ID_NUMPAG) where "
                                    "P.ID_NFVENDA = :ID and P.ID_FMANFCE = 5"),
                     m_id)
                     .vazia();
            // Without instalments the id is 0 and the second query is skipped.
            const qint64 primeira =
                m_parcelas.empty() ? 0 : m_parcelas.front().inteiro(QStringLiteral("ID_CTAREC"));
            d.boletoPrimeiraParcela =
                primeira > 0 &&
                !PrimeiraLinha(m_conexao, *m_transacao,
                               QStringLiteral("select ID_CTAREC from TB_CTAREC_BOLETO where ID_CTAREC = :ID"),
                               primeira)
                     .vazia();
        }
        // The returned cashback is handed to PreencheCobranca below; in a layout before 4.00 it
        // stays at zero.
        cashback = PreenchePagamentos(*m_doc, m_pagamentos, d);
    }
    // An NFC-e has no billing group; nor has an adjustment, nor a document of no value (a complement of
    // tax): they bill nothing.
    if (m_doc->Ide.modelo == 65 || m_doc->Ide.finNFe == TfscFinalidadeNFe::fnAjuste ||
        m_doc->Total.ICMSTot.vNF <= Currency())
        return;
    // Invoicing documents already issued (x929): the user decides whether their instalments are billed.
    const QString cfop = m_documento.texto(QStringLiteral("CFOP")).trimmed();
    bool importaFaturas = true;
    // The question arises only with instalments to import and CFOP 5929 or 6929; otherwise they
    // are billed without asking.
    if (!m_parcelas.empty() && (cfop == QLatin1String("5929") || cfop == QLatin1String("6929"))) {
        // ImportaFaturas stays unset until the user has answered. The flag is raised before the
        // throw so that it outlives the abandoned attempt; on the next one the stored answer is
        // used and nothing is thrown.
        if (!ImportaFaturas) {
            // Asked once the attempt's transaction ended (Executa, or the caller with AdiaPergunta).
            m_perguntaFaturas = true;
            throw TPerguntaFaturasPendente();
        }
        importaFaturas = *ImportaFaturas;
    }
    // A "no" passes an empty list and still makes the call, so PreencheCobranca works without the
    // instalments.
    PreencheCobranca(*m_doc, importaFaturas ? m_parcelas : TLinhas(),
                     m_documento.data(QStringLiteral("DT_EMISSAO")), m_versao400, cashback);
    // The invoice number is set only when instalments were really added, so a document with none
    // gets no number here.
    if (m_doc->Cobr.Dup.Count() > 0)
        m_doc->Cobr.Fat.nFat = m_documento.texto(QStringLiteral("NF_NUMERO"));
}

} // namespace tavil::fiscal

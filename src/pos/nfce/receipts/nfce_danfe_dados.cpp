/*
 * Fills the report data sets in m_dados from an NFC-e document, one data set for each block of the
 * coupon: issuer, items, payments, taxes, consumer, identification, processing and totals.
 * PreencheDadosCupomNFCe runs the steps in a fixed order, because some steps read or write rows
 * that earlier ones appended. Withdrawals, change, tax shares, salesperson and cashback ids come
 * from the stored sale instead of the document; Venda() reads it once and keeps it until m_venda
 * is reset. The SAT coupon code reuses Venda(), ClienteCadastrado(), PreencheTributos() and
 * InformacoesComplementares(), so a change in those reaches both kinds of coupon.
 */
#include "pos/nfce/receipts/nfce_danfe.h"

#include <QImage>

#include "fiscal/danfe/codigos_barras.h"
#include "fiscal/enums/payment_codes.h"
#include "fiscal/nfe/qrcode/nfce_qrcode.h"
#include "platform/core/format.h"
#include "pos/nfce/receipts/consulta_cupom.h"
#include "pos/sale_data/le_documento_venda.h"
#include "pos/sale_data/le_venda.h"
#include "shared/routines/finance/cashback.h"

namespace tavil::pos {

using fiscal::TNFe;
using platform::Currency;

namespace {

QString dataHora(platform::TDateTime t)
{
    // The date must stay in the first ten characters: ImprimeComprovantePrazo cuts DEmi there to
    // print the purchase date without the time.
    return t.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Two separators are in use: kCRLF between the lines of the consumer block and of the
// complementary text, kCR inside the fiscal message and for the pieces added at the end of the
// complementary text. blocoConsumidor searches for a doubled kCRLF, so its lines must be joined
// with that one.
const QString kCR = QStringLiteral("\r");
const QString kCRLF = QStringLiteral("\r\n");

} // namespace

// Loads the sale of m_idNFVenda on first use and returns the kept copy afterwards. Whoever changes
// m_idNFVenda must also reset m_venda, or the previous sale's data would be printed. The returned
// reference points into m_venda, so it must not be held across a reset.
const TDadosVendaPdv &TfrmNFCeDanfe::Venda()
{
    // A sale that cannot be read is kept as an empty TDadosVendaPdv, so callers find empty lists
    // and no consumer instead of an error, and the read is not tried again until the next reset.
    if (!m_venda)
        m_venda = LeVenda(Conexao(), m_idNFVenda).value_or(TDadosVendaPdv());
    return *m_venda;
}

// Returns 0 when the sale has no client account, even if its header holds a client id; callers
// take 0 as "no registered client".
int TfrmNFCeDanfe::ClienteCadastrado()
{
    return Venda().contaCliente ? Venda().cabecalho.idCliente : 0;
}

void TfrmNFCeDanfe::PreencheDadosCupomNFCe(const TNFe &nfe)
{
    // Old rows go first, since the steps below append. Totais gets its single row here because
    // PreenchePagamentos already writes Troco into it, before the other totals are set.
    m_dados.Limpa();
    m_dados.Totais->Append();
    PreencheEmitente(nfe);
    PreencheItens(nfe);
    PreenchePagamentos(nfe);
    PreencheTributos();
    // The consumer must be filled before the identification: InformacoesComplementares, called
    // from there, reads ID_Cliente and ID_Cashback from the Consumidor row to decide on the
    // cashback message.
    PreencheConsumidor(nfe);
    PreencheIdentificacao(nfe);
    PreencheProcessamento(nfe);
    fiscal::TDanfeDataSet &t = *m_dados.Totais;
    // Counts the rows that PreencheItens appended, so it is the number of item lines and not the
    // sum of their quantities.
    t.Set(QStringLiteral("NumTotalItens"), m_dados.DadosProdutos->rowCount());
    const auto &tot = nfe.Total.ICMSTot;
    const Currency servicos = nfe.Total.ISSQNtot.vServ;
    // Any value other than "N", an unset parameter included, subtracts the relieved ICMS as well.
    // With vProd 100, vDesc 10, vICMSDeson 5 and no services, the result is 85; with "N" it is 90.
    const Currency itens = Parametro(QStringLiteral("NFCE_SUBTRAIR_ICMS_DESON")) != QLatin1String("N")
                               ? tot.vProd - (tot.vDesc + tot.vICMSDeson) + servicos
                               : tot.vProd + servicos - tot.vDesc;
    t.Set(QStringLiteral("TotalItens"), itens.toDouble());
    t.Set(QStringLiteral("TotalSeguro"), tot.vSeg.toDouble());
    t.Set(QStringLiteral("TotalFrete"), tot.vFrete.toDouble());
    t.Set(QStringLiteral("TotalOutrasDespesas"), tot.vOutro.toDouble());
    t.Set(QStringLiteral("TotalCupom"), tot.vNF.toDouble());
    t.Set(QStringLiteral("TotalDesconto"), tot.vDesc.toDouble());
    t.Set(QStringLiteral("TotalICMSDesonerado"), tot.vICMSDeson.toDouble());
    // Adds back the discount but not the relieved ICMS: in the example above this gives 95, or 100
    // when the parameter is "N".
    t.Set(QStringLiteral("ValorTotal"), (itens + tot.vDesc).toDouble());
    // Insurance, freight and other expenses are also summed into one surcharge figure: 1 + 5 + 2
    // gives 8.
    t.Set(QStringLiteral("Acrescimo"), (tot.vSeg + tot.vFrete + tot.vOutro).toDouble());
}

void TfrmNFCeDanfe::PreencheEmitente(const TNFe &nfe)
{
    fiscal::TDanfeDataSet &e = *m_dados.Emitente;
    e.Append();
    const auto &em = nfe.Emit;
    e.Set(QStringLiteral("CNPJ"), FormataCNPJ(em.CNPJCPF));
    e.Set(QStringLiteral("XNome"), em.xNome);
    e.Set(QStringLiteral("XFant"), em.xFant);
    e.Set(QStringLiteral("XLgr"), em.EnderEmit.xLgr);
    e.Set(QStringLiteral("Nro"), em.EnderEmit.nro);
    e.Set(QStringLiteral("XCpl"), em.EnderEmit.xCpl);
    e.Set(QStringLiteral("XBairro"), em.EnderEmit.xBairro);
    e.Set(QStringLiteral("XMun"), em.EnderEmit.xMun);
    // The postal code's eight digits (a leading zero kept).
    e.Set(QStringLiteral("CEP"),
          em.EnderEmit.CEP ? QStringLiteral("%1").arg(em.EnderEmit.CEP, 8, 10, QLatin1Char('0')) : QString());
    e.Set(QStringLiteral("IE"), em.IE);
    e.Set(QStringLiteral("IM"), em.IM);
    e.Set(QStringLiteral("CMun"), QString::number(em.EnderEmit.cMun));
    e.Set(QStringLiteral("UF"), em.EnderEmit.UF);
    // The phone is read from the issuer table and not from the document, so a reprint shows the
    // number registered now. With no row found, both parts are empty and the punctuation "() - "
    // remains.
    const QVariantMap f =
        LinhaCupom(Conexao(), QStringLiteral("select DDD_COMER, FONE_COMER from TB_EMITENTE"));
    e.Set(QStringLiteral("Fone"),
          QStringLiteral("(") + f.value(QStringLiteral("DDD_COMER")).toString().trimmed() +
              QStringLiteral(") - ") + f.value(QStringLiteral("FONE_COMER")).toString().trimmed());
}

void TfrmNFCeDanfe::PreencheItens(const TNFe &nfe)
{
    fiscal::TDanfeDataSet &d = *m_dados.DadosProdutos;
    // Quantity and unit price follow the decimal places set for the sale screen, so the coupon
    // line shows them as that screen is configured.
    const QString mascaraQuant = MascaraDecimais(TelaVenda.CasasQuantidade);
    const QString mascaraPreco = MascaraDecimais(TelaVenda.CasasPreco);
    for (int i = 0; i < nfe.Det.Count(); ++i) {
        const auto &det = nfe.Det.Items(i);
        const auto &p = det.Prod;
        const QString descricao = DescricaoItem(p.xProd, det.infAdProd);
        d.Append();
        d.Set(QStringLiteral("ChaveNFe"), nfe.infNFe.ID);
        d.Set(QStringLiteral("CProd"), p.cProd);
        d.Set(QStringLiteral("XProd"), descricao);
        d.Set(QStringLiteral("UCom"), p.uCom);
        d.Set(QStringLiteral("QCom"), p.qCom.toDouble());
        d.Set(QStringLiteral("VUnCom"), p.vUnCom);
        d.Set(QStringLiteral("VProd"), p.vProd.toDouble());
        d.Set(QStringLiteral("vDesc"), p.vDesc.toDouble());
        // The net value is the gross value less the item's own discount: 10.00 with 1.00 off gives
        // 9.00. The printed line ends with the same figure.
        d.Set(QStringLiteral("VLiquido"), (p.vProd - p.vDesc).toDouble());
        d.Set(QStringLiteral("nItem"), QString::number(p.nItem));
        // The item line is built in two halves, code and description on the left, quantity, unit,
        // price, discount and net value on the right, and TextoItem joins them.
        const QString esquerda = p.cProd + QStringLiteral(" ") + descricao;
        const QString direita = QStringLiteral(" ") + platform::FormatFloat(mascaraQuant, p.qCom) +
                                QStringLiteral(" ") + p.uCom + QStringLiteral(" X ") +
                                platform::FormatFloat(mascaraPreco, p.vUnCom) + QStringLiteral(" ") +
                                Valor2(p.vDesc) + QStringLiteral(" ") + Valor2(p.vProd - p.vDesc);
        // Line breaks in the left half become spaces, so that TextoItem receives a single line;
        // the XProd field above keeps the description as it is.
        d.Set(QStringLiteral("textItem"),
              TextoItem(QString(esquerda).replace(QLatin1Char('\n'), QLatin1Char(' ')), direita));
    }
}

// Appends one row for each payment of the document and works out the change. The document's
// amounts are completed from the sale: cash withdrawn on a debit payment is added to that
// payment's line and to the change, since the customer received it in cash. A debit payment of
// 50.00 with a 20.00 withdrawal prints as 70.00 and adds 20.00 to Troco.
void TfrmNFCeDanfe::PreenchePagamentos(const TNFe &nfe)
{
    // A withdrawal recorded in the sale, waiting to be matched with a debit payment of the
    // document; usado marks it as taken.
    struct Saque
    {
        Currency pagamento, saque;
        bool usado = false;
    };
    QList<Saque> saques;
    for (const TPagamentoVendaPdv &pagamento : Venda().pagamentos)
        if (pagamento.saque != Currency())
            saques << Saque{pagamento.valor, pagamento.saque};
    // A version of 0 means the document does not state one, and it is then not handled as the
    // older layout.
    const bool layout310 = nfe.infNFe.Versao > 0 && nfe.infNFe.Versao < 4;
    Currency troco, saquesSomados;
    bool trocoLido = false;
    Currency trocoVenda;
    fiscal::TDanfeDataSet &p = *m_dados.Pagamento;
    for (int i = 0; i < nfe.pag.Count(); ++i) {
        const auto &pag = nfe.pag.Items(i);
        const QString codigo = fiscal::FormaPagamentoToStr(pag.tPag);
        Currency valor = pag.vPag;
        if (codigo == QLatin1String("01")) {
            // The sale's change is taken up at the first cash payment and counted once in the
            // total, however many cash lines follow. A document without a cash payment leaves this
            // part of the change at zero.
            if (!trocoLido) {
                trocoVenda = Venda().cabecalho.troco;
                trocoLido = true;
                if (trocoVenda > Currency())
                    troco = trocoVenda;
            }
            // In layouts before 4.00 the change is put back on the cash line, so that it shows the
            // amount handed over: 40.00 paid with 10.00 change prints as 50.00. From 4.00 on, vPag
            // is printed as it stands.
            if (layout310 && trocoVenda > Currency())
                valor += trocoVenda;
        } else if (codigo == QLatin1String("04")) {
            for (Saque &s : saques) {
                // The document has no link to the sale's payment, so the match is made by equal
                // amount. Marking the entry and leaving the loop keeps two debit payments of 50.00
                // from both taking the same withdrawal.
                if (!s.usado && s.pagamento == pag.vPag) {
                    valor += s.saque;
                    saquesSomados += s.saque;
                    s.usado = true;
                    break;
                }
            }
        }
        p.Append();
        p.Set(QStringLiteral("tPag"), DescricaoPagamentoNFCe(codigo));
        p.Set(QStringLiteral("vPag"), valor.toDouble());
    }
    m_dados.Totais->Set(QStringLiteral("Troco"), (troco + saquesSomados).toDouble());
}

// Sums the federal, state and municipal tax shares of the sale's items, not of the document, which
// is why the SAT coupon can use it too. It appends the CalculoImposto row, on which
// PreencheDadosCupomCFe then sets VTotTrib.
void TfrmNFCeDanfe::PreencheTributos()
{
    Currency federais, estaduais, municipais;
    for (const TItemVendaPdv &item : Venda().itens) {
        federais += item.tributosFederais;
        estaduais += item.tributosEstaduais;
        municipais += item.tributosMunicipais;
    }
    fiscal::TDanfeDataSet &c = *m_dados.CalculoImposto;
    c.Append();
    c.Set(QStringLiteral("TOT_TRIB_FED"), federais.toDouble());
    c.Set(QStringLiteral("TOT_TRIB_EST"), estaduais.toDouble());
    c.Set(QStringLiteral("TOT_TRIB_MUN"), municipais.toDouble());
    c.Set(QStringLiteral("FONTE"), Parametro(QStringLiteral("FONTE_ALIQUOTAS_IBPT")));
    c.Set(QStringLiteral("CHAVE"), Parametro(QStringLiteral("CHAVE_ALIQUOTAS_IBPT")));
}

namespace {

// The printed consumer block: label and document, name, then the address lines; each piece only when
// given, and no empty line left.
QString blocoConsumidor(const QString &cnpjcpf, const fiscal::TDest &dest)
{
    // Without a document number the whole block stays empty, even when a name or address is given.
    if (cnpjcpf.isEmpty())
        return {};
    // The label is chosen by the count of digits, so the punctuation added by the formatting does
    // not matter: a formatted CPF still counts 11 and a formatted CNPJ 14.
    const int digitos = int(SoDigitos(cnpjcpf).size());
    const QString rotulo = digitos == 11   ? QStringLiteral("CPF: ")
                           : digitos == 14 ? QStringLiteral("CNPJ: ")
                                           : QStringLiteral("CNPJ/CPF/ID Estrangeiro: ");
    // Gives the prefix and the value together or nothing at all, so a missing number or complement
    // leaves no loose ", " or " - ".
    auto se = [](const QString &prefixo, const QString &valor) {
        return valor.trimmed().isEmpty() ? QString() : prefixo + valor.trimmed();
    };
    const auto &e = dest.EnderDest;
    QString bloco = rotulo + cnpjcpf.trimmed() + se(QStringLiteral(" "), dest.xNome) + kCRLF +
                    e.xLgr.trimmed() + se(QStringLiteral(", "), e.nro) + se(QStringLiteral(" - "), e.xCpl) +
                    kCRLF + e.xBairro.trimmed() + se(QStringLiteral(" - "), e.xMun) +
                    se(QStringLiteral(" - "), e.UF);
    // An empty address line leaves no blank line (and the lines around it stay apart).
    bloco.replace(kCRLF + kCRLF, kCRLF);
    // When both address lines are empty, one line break is still left at the end, and the trim
    // removes it.
    return bloco.trimmed();
}

} // namespace

void TfrmNFCeDanfe::PreencheConsumidor(const TNFe &nfe)
{
    fiscal::TDanfeDataSet &c = *m_dados.Consumidor;
    c.Append();
    const QString doc = !nfe.Dest.idEstrangeiro.isEmpty() ? nfe.Dest.idEstrangeiro : nfe.Dest.CNPJCPF;
    QString cnpjcpf;
    // Fewer than 12 characters are formatted as a CPF, anything longer as a CNPJ. A foreign id
    // replaces this result just below, because it has to be printed exactly as given.
    if (!doc.trimmed().isEmpty())
        cnpjcpf = doc.trimmed().size() < 12 ? FormataCPF(doc) : FormataCNPJ(doc);
    if (!nfe.Dest.idEstrangeiro.isEmpty())
        cnpjcpf = nfe.Dest.idEstrangeiro;
    c.Set(QStringLiteral("CNPJCPF"), cnpjcpf);
    const int idCliente = ClienteCadastrado();
    const TContaClienteVendaPdv conta = Venda().contaCliente.value_or(TContaClienteVendaPdv());
    c.Set(QStringLiteral("ID_Cliente"), idCliente);
    c.Set(QStringLiteral("ID_Cashback"), conta.idCashback);
    // The limit stays at zero unless the parameter asks for the balance, the client is registered
    // and the account has a limit. The current balance is then read from the database, as the sale
    // only tells whether there is a limit. ImprimeComprovantePrazo reads this field and prints
    // zero as "Ilimitado".
    Currency limite;
    if (Parametro(QStringLiteral("NFCE_IMPRIMIR_SALDO")) == QLatin1String("S") && idCliente > 0 &&
        conta.limite != Currency())
        limite =
            DinheiroLido(LinhaCupom(Conexao(), QStringLiteral("select LIMITE_ATUAL from SP_VER_LIMITE(:ID)"),
                                    PorVenda(idCliente))
                             .value(QStringLiteral("LIMITE_ATUAL")));
    c.Set(QStringLiteral("Limite"), limite.toDouble());
    const auto &e = nfe.Dest.EnderDest;
    c.Set(QStringLiteral("XNome"), nfe.Dest.xNome);
    c.Set(QStringLiteral("XLgr"), e.xLgr);
    c.Set(QStringLiteral("Nro"), e.nro);
    c.Set(QStringLiteral("XBairro"), e.xBairro);
    c.Set(QStringLiteral("CMun"), e.cMun ? QString::number(e.cMun) : QString());
    c.Set(QStringLiteral("XMun"), e.xMun);
    c.Set(QStringLiteral("XCpl"), e.xCpl);
    c.Set(QStringLiteral("UF"), e.UF);
    c.Set(QStringLiteral("Consumidor"), blocoConsumidor(cnpjcpf, nfe.Dest));
}

void TfrmNFCeDanfe::PreencheIdentificacao(const TNFe &nfe)
{
    fiscal::TDanfeDataSet &d = *m_dados.Identificacao;
    d.Append();
    d.Set(QStringLiteral("Id"), SoDigitos(nfe.infNFe.ID));
    d.Set(QStringLiteral("Chave"), ChaveEmGrupos(nfe.infNFe.ID, QStringLiteral(" ")));
    d.Set(QStringLiteral("NNF"), NumeroNFCe(nfe.Ide.nNF));
    d.Set(QStringLiteral("Serie"), QString::number(nfe.Ide.serie));
    d.Set(QStringLiteral("DEmi"), dataHora(nfe.Ide.dEmi));
    QString mensagem;
    if (nfe.Ide.tpAmb == fiscal::TfscTipoAmbiente::taHomologacao)
        mensagem = QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
    // In offline contingency the stored status is read again at printing time: once it is "100"
    // the pending notice is left out, so a coupon reprinted after authorisation no longer carries
    // it. Under homologation both messages appear, separated by kCR.
    if (m_contingenciaOffline) {
        const QString status = LinhaNFCeVenda(Conexao(), m_idNFVenda).status.trimmed();
        if (status != QLatin1String("100")) {
            if (!mensagem.isEmpty())
                mensagem += kCR;
            mensagem +=
                QStringLiteral("EMITIDA EM CONTINGÊNCIA") + kCR + QStringLiteral("Pendente de autorização");
        }
    }
    // The message is kept in the member as well as in the data set; PreencheDadosCupomCFe clears
    // the member, so that it does not carry over to a SAT coupon.
    m_mensagemFiscal = mensagem;
    d.Set(QStringLiteral("MensagemFiscal"), mensagem);
    d.Set(QStringLiteral("Consulta"), UrlConsulta(nfe));
    d.Set(QStringLiteral("InfCpl"), InformacoesComplementares(nfe.InfAdic.infCpl, &nfe));
    d.Set(QStringLiteral("Via"), m_via);
}

// Builds the additional text of the coupon line by line: the document's own text, salesperson,
// card details, cashback, the issuing program, the prize message and change sent to a wallet. The
// SAT coupon passes a null documento, and the parts that need an NFC-e are then skipped. The
// Consumidor row must already be filled.
QString TfrmNFCeDanfe::InformacoesComplementares(const QString &infCpl, const TNFe *documento)
{
    QString texto = infCpl.trimmed();
    // Semicolons in the document's text stand for line breaks, so "A;B" prints on two lines.
    texto.replace(QLatin1Char(';'), kCRLF);
    auto linha = [&texto](const QString &l) {
        if (!texto.isEmpty())
            texto += kCRLF;
        texto += l;
    };
    const TVendedorVendaPdv vendedor = Venda().vendedor.value_or(TVendedorVendaPdv());
    QString nome = vendedor.nome.trimmed();
    const QString apelido = vendedor.apelido.trimmed();
    // The nickname takes the place of the name only when the parameter is "S" and a nickname is
    // registered; with neither name, the salesperson line is left out.
    if (Parametro(QStringLiteral("UTILIZA_APELIDO_FUNCIONARIO")) == QLatin1String("S") && !apelido.isEmpty())
        nome = apelido;
    if (!nome.isEmpty())
        linha(QStringLiteral("Vendedor: ") + nome);
    // The empty document stands in for a null one: it has no payments, so the loop below does not
    // run and needs no null check of its own.
    const TNFe vazio;
    const TNFe &nfe = documento ? *documento : vazio;
    // Applies to issuers in RS with the parameter on, and lists more payment forms than the two
    // card codes of the default case.
    const bool decreto = documento && nfe.Emit.EnderEmit.UF == QLatin1String("RS") &&
                         Parametro(QStringLiteral("NFCE_DECRETO_56670")) == QLatin1String("S");
    for (int i = 0; i < nfe.pag.Count(); ++i) {
        const auto &pag = nfe.pag.Items(i);
        const QString codigo = fiscal::FormaPagamentoToStr(pag.tPag);
        const bool cartao = codigo == QLatin1String("03") || codigo == QLatin1String("04");
        const QString valor =
            QStringLiteral(" R$: ") + platform::FormatFloat(QStringLiteral("R$ #,#0.00"), pag.vPag);
        const QString bandeira = QStringLiteral("Band. ") + fiscal::BandeiraCartaoToDescricao(pag.tBand);
        if (decreto) {
            static const QStringList kCodigos = {"03", "04", "16", "17", "18", "19"};
            if (!kCodigos.contains(codigo))
                continue;
            // Brand is shown for codes 03 and 04 only. Code 16 with authorisation 123 starts
            // directly with "Aut.: 123", while a card has its brand and a space before it.
            QString l = cartao ? bandeira : QString();
            if (!pag.cAut.trimmed().isEmpty())
                l += (cartao ? QStringLiteral(" ") : QString()) + QStringLiteral("Aut.: ") +
                     pag.cAut.trimmed();
            linha(l + valor);
        } else if (cartao) {
            linha(bandeira +
                  (pag.cAut.trimmed().isEmpty() ? QString()
                                                : QStringLiteral(" Nº Aut.: ") + pag.cAut.trimmed()) +
                  valor);
        }
    }
    const fiscal::TDanfeDataSet &c = *m_dados.Consumidor;
    // The ids come from the data set and not from the sale, because the SAT coupon finds its
    // client by the document number and stores the ids there.
    if (c.Get(QStringLiteral("ID_Cliente")).toInt() > 0 && c.Get(QStringLiteral("ID_Cashback")).toInt() > 0) {
        const QString cash = shared::TCashbackCliGravacao::MensagemCashbackDocVenda(Conexao(), m_idNFVenda);
        if (!cash.isEmpty())
            linha(cash);
    }
    texto = texto.trimmed();
    linha(QStringLiteral("Emitido por TavilPro - Morvane Software e Sistemas"));
    if (documento && nfe.procNFe.cMsg == 200 && nfe.procNFe.xMsg.contains(QStringLiteral("DEZENAS"))) {
        const qsizetype p = nfe.procNFe.xMsg.indexOf(QLatin1Char('('));
        // Takes 27 characters from the first "(" of the authority's message. If there is none,
        // indexOf returns -1 and the maximum turns it into 0, so the text is taken from the start.
        texto += kCR + QStringLiteral("Nota Fiscal Premiada: ") +
                 nfe.procNFe.xMsg.mid(std::max<qsizetype>(p, 0), 27).trimmed();
    }
    for (const TTrocoCarteiraVendaPdv &t : Venda().trocoCarteira) {
        const QString operacao = t.operacao.trimmed();
        // Only "D" (deposit into the wallet) and "C" (payment from it) have a wording; entries
        // with another operation print nothing.
        if (operacao != QLatin1String("D") && operacao != QLatin1String("C"))
            continue;
        const bool deposito = operacao == QLatin1String("D");
        if (!texto.trimmed().isEmpty())
            texto += kCR;
        texto += (deposito ? QStringLiteral("Troco Simples - Depósito de R$ ")
                           : QStringLiteral("Troco Simples - Pagamento de R$ ")) +
                 Valor2(t.valor) +
                 (deposito ? QStringLiteral(" para o CPF: ") : QStringLiteral(" pelo CPF: ")) +
                 t.cpf.trimmed();
    }
    return texto;
}

QString TfrmNFCeDanfe::QRCodeDoDocumento(const TNFe &nfe) const
{
    // The QR code the document carries is the one the authority has; only a layout 3.10 document, which
    // carries none, gets it computed from the current security code.
    if (!nfe.infNFeSupl.qrCode.trimmed().isEmpty())
        return nfe.infNFeSupl.qrCode.trimmed();
    const QString token = Parametro(QStringLiteral("NFCE_TOKEN"));
    fiscal::TParametrosQRCode p;
    // The token parameter holds both parts in one string: the first six characters are the
    // identifier and the rest is the code itself.
    p.IdCSC = token.left(6);
    p.CSC = token.mid(6);
    p.Versao = Parametro(QStringLiteral("NFCE_VERSAO")) == QLatin1String("4.00")
                   ? fiscal::TfscVersaoQrCode::veqr200
                   : fiscal::TfscVersaoQrCode::veqr100;
    p.URLQRCode =
        UrlQRCodeTabela(nfe.Emit.EnderEmit.UF, nfe.Ide.tpAmb == fiscal::TfscTipoAmbiente::taHomologacao);
    p.Fuso = fiscal::TFusoHorario::PorUF(nfe.Emit.EnderEmit.UF);
    // The foreign id takes precedence over the CPF or CNPJ, the same choice that
    // PreencheConsumidor makes for the printed consumer.
    const QString dest = !nfe.Dest.idEstrangeiro.isEmpty() ? nfe.Dest.idEstrangeiro : nfe.Dest.CNPJCPF;
    try {
        return fiscal::MontaURLQRCode(p, nfe.Ide.cUF, nfe.Ide.tpAmb, SoDigitos(nfe.infNFe.ID), dest,
                                      nfe.Ide.dEmi, nfe.Total.ICMSTot.vNF, nfe.Total.ICMSTot.vICMS,
                                      nfe.Signature.DigestValue);
    } catch (const std::exception &) {
        // A failure while building the address is returned as an empty text, and the caller
        // decides what to do about it.
        return {};
    }
}

void TfrmNFCeDanfe::PreencheProcessamento(const TNFe &nfe)
{
    fiscal::TDanfeDataSet &p = *m_dados.Processamento;
    p.Append();
    const QString protocolo = nfe.procNFe.nProt.trimmed();
    // Without a protocol number the field is left unset, and the authorisation date, which is
    // written into the same text, does not appear either.
    if (!protocolo.isEmpty()) {
        const bool reduzida = Parametro(QStringLiteral("NFCE_IMPRESSAO_REDUZIDA")) == QLatin1String("S");
        QString t = (reduzida ? QStringLiteral("Protocolo autorização:")
                              : QStringLiteral("Protocolo autorização: ")) +
                    protocolo;
        if (nfe.procNFe.dhRecbto.value() != 0)
            t += QStringLiteral("\rData autorização: ") + dataHora(nfe.procNFe.dhRecbto);
        p.Set(QStringLiteral("Protocolo"), t);
    }
    sQRCode = QRCodeDoDocumento(nfe);
    // The image is made here just to find out whether the text can be encoded; the data set
    // receives the text. Unlike the SAT extract, which goes on without a code, the NFC-e is
    // stopped here by the exception.
    if (fiscal::ImagemQrCode(sQRCode, 0).isNull())
        throw ErroImpressao(
            QStringLiteral("Não foi encontrado o arquivo necessário para geração do QRCode."));
    p.Set(QStringLiteral("QRCode"), sQRCode);
}

} // namespace tavil::pos

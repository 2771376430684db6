/*
 * Checks the business rules of the NF-e and NFC-e by starting from a document that passes all of
 * them and breaking it in one place. The helpers build that document with matching items, totals,
 * payment and access key, and the tables pair a small change with the exact line it has to
 * produce. One parameterised test runs every table row, while the tests after it cover limits,
 * message order and sums that need several changes together. The current time and the
 * configuration are passed in, so results do not depend on the machine's clock. After a change to
 * amounts or key fields, a test that expects no message has to bring the dependent values into
 * line itself.
 */
#include <functional>

#include <gtest/gtest.h>

#include "fiscal/dfe/access_key.h"
#include "fiscal/nfe/nfe_componente.h"
#include "fiscal/nfe/rules/nfe_validation.h"

using namespace tavil::fiscal;
using tavil::platform::Currency;
using tavil::platform::TDateTime;

namespace {

// The moment every rule takes as now. Dates in this file are set relative to it; a fixed value
// keeps limits such as minutes or days exact on every run.
const TDateTime kAgora = TDateTime::fromDateTime(QDate(2024, 3, 15), QTime(10, 0));
// TDateTime counts in days, so a minute is 1/1440 of a day. Adding 6 * kMin to 10:00 gives 10:06,
// while adding 31.0 moves the date by 31 days.
constexpr double kMin = 1.0 / (24 * 60);
const QString kCNPJ = QStringLiteral("11222333000181");
// Equal to kCNPJ except for the last check digit, 2 where 1 is right. The length stays at 14, so
// it is still taken for a CNPJ and only the digit check can refuse it.
const QString kCNPJInvalido = QStringLiteral("11222333000182");
// The digits 529982247 lead to the check digits 25, and this number ends in 26. Its 11 digits make
// it count as a CPF, which is how one CNPJCPF field can give either the CPF or the CNPJ message.
const QString kCPFInvalido = QStringLiteral("52998224726");
const QString kIESP = QStringLiteral("110042490114");
constexpr int kSaoPaulo = 3550308;
constexpr int kRioDeJaneiro = 3304557;
// The São Paulo code with its check digit changed from 8 to 9. It still begins with 35, the
// issuer's state, so it breaks the digit rule and not the state rule. The Rio de Janeiro code does
// the reverse: its digit is right, but it begins with 33.
constexpr int kMunicipioDigitoErrado = 3550309;
// A GTIN with a correct check digit: its weighted sum is 22 + 3 * 17 = 73, and 7 brings that to
// 80. Cases that need a wrong digit end in 8 instead. The number 2000000000008 used for the prefix
// cases has a correct digit, 2 + 8 = 10, so only its prefix is refused.
const QString kGTIN = QStringLiteral("7891000315507");

// The values are given by position: emission type, environment, state code. They match what
// documentoSaudavel writes into the header, and changing one of them alone makes the document
// disagree with the configuration.
TConfigRegrasNegocio configPadrao()
{
    return {TfscTipoEmissao::teNormal, TfscTipoAmbiente::taHomologacao, 35};
}

// Rebuilds the Id from the fields it is made of. It has to run again after a change of state,
// date, issuer, model, series, number or numeric code, or the key no longer matches the document
// and rule 502 can add its own line. The emission type is passed as 1 whatever Ide.tpEmis holds.
void montarChave(TNFe &n)
{
    n.infNFe.ID =
        QStringLiteral("NFe") + MontaChaveAcesso(n.Ide.cUF, n.Ide.dEmi, n.Emit.CNPJCPF, n.Ide.modelo,
                                                 n.Ide.serie, n.Ide.nNF, 1, n.Ide.cNF);
}

// Adds an item whose amounts agree with each other, and returns a reference to it inside the
// document so the caller can change it. Totals are not touched: call fecharTotais afterwards or
// set them by hand.
TDetCollectionItem &novoItem(TNFe &n)
{
    TDetCollectionItem &det = n.Det.New();
    TProd &p = det.Prod;
    // The entry is already in the list when it is counted, so numbering starts at 1 and follows
    // the position. The expected texts with [nItem: 1] depend on this.
    p.nItem = n.Det.Count();
    p.cProd = QStringLiteral("1");
    p.xProd = QStringLiteral("REFRIGERANTE");
    p.NCM = QStringLiteral("22021000");
    p.CFOP = QStringLiteral("5102");
    p.cEAN = p.cEANTrib = QStringLiteral("SEM GTIN");
    p.uCom = p.uTrib = QStringLiteral("UN");
    // The quantity is 2 and the price 10, for the commercial and the taxable unit alike, which
    // gives the product value of 20 that rules 629 and 630 compare.
    p.qCom = p.qTrib = Currency(2);
    p.vUnCom = p.vUnTrib = 10;
    p.vProd = Currency(20);
    TICMS &icms = det.Imposto.ICMS;
    icms.CST = TfscCSTIcms::cst00;
    icms.vBC = Currency(20);
    icms.pICMS = Currency(18);
    // Raw Currency values are ten-thousandths, so 36000 is 3.60, which is 18% of the base of 20.
    // The contributions below are 0.33 and 1.52 in the same way.
    icms.vICMS = Currency::fromRaw(36000);
    det.Imposto.PIS.vPIS = Currency::fromRaw(3300);
    det.Imposto.COFINS.vCOFINS = Currency::fromRaw(15200);
    return det;
}

// Totals and payment of the items as they stand.
void fecharTotais(TNFe &n)
{
    TICMSTot &t = n.Total.ICMSTot;
    // Starts again from empty totals, so the function can be called repeatedly after items are
    // added or changed without counting anything twice.
    t = TICMSTot();
    for (const TDetCollectionItem &det : n.Det) {
        t.vBC += det.Imposto.ICMS.vBC;
        t.vICMS += det.Imposto.ICMS.vICMS;
        t.vProd += det.Prod.vProd;
        t.vPIS += det.Imposto.PIS.vPIS;
        t.vCOFINS += det.Imposto.COFINS.vCOFINS;
    }
    // The total equals the products because items from novoItem have no freight, insurance,
    // discount or other amount. A test that adds such values has to work out vNF itself, and
    // totals outside the five summed above go back to their defaults.
    t.vNF = t.vProd;
    // Replaces all payments with a single one in cash for the exact total, so there is neither a
    // shortfall nor any change to explain.
    n.pag.Clear();
    TpagCollectionItem &pag = n.pag.New();
    pag.tPag = TfscFormaPagamento::fpDinheiro;
    pag.vPag = t.vNF;
}

// A sound document of the model: passes every rule at kAgora with configPadrao().
TNFe documentoSaudavel(int modelo)
{
    TNFe n;
    n.infNFe.Versao = 4.0;
    TIde &ide = n.Ide;
    ide.cUF = 35;
    ide.cNF = 10203040;
    ide.modelo = modelo;
    ide.serie = 1;
    ide.nNF = 123;
    // One minute before now, 09:59. That is not in the future and lies within the five minutes an
    // NFC-e may be late.
    ide.dEmi = kAgora - kMin;
    ide.tpNF = TfscTipoNFe::tnSaida;
    ide.idDest = TfscDestinoOperacao::doInterna;
    ide.cMunFG = kSaoPaulo;
    ide.tpImp = modelo == 65 ? TfscTipoImpressao::tiNFCe : TfscTipoImpressao::tiRetrato;
    ide.tpEmis = TfscTipoEmissao::teNormal;
    ide.tpAmb = TfscTipoAmbiente::taHomologacao;
    ide.finNFe = TfscFinalidadeNFe::fnNormal;
    ide.indFinal = modelo == 65 ? TfscConsumidorFinal::cfConsumidorFinal : TfscConsumidorFinal::cfNao;
    ide.indPres = TfscPresencaComprador::pcPresencial;
    n.Emit.CNPJCPF = kCNPJ;
    n.Emit.xNome = QStringLiteral("EMPRESA");
    n.Emit.IE = kIESP;
    n.Emit.EnderEmit.cMun = kSaoPaulo;
    n.Emit.EnderEmit.UF = QStringLiteral("SP");
    // The two models need different surroundings. An NFC-e may leave the buyer unidentified but
    // must have no freight, while an NF-e needs the recipient's name and address. In both cases
    // the recipient is not an ICMS taxpayer, so no state registration is called for.
    if (modelo == 65) {
        n.Dest.indIEDest = TfscindIEDest::inNaoContribuinte;
        n.Transp.modFrete = TfscModalidadeFrete::mfSemFrete;
    } else {
        n.Dest.CNPJCPF = QStringLiteral("11444777000161");
        n.Dest.xNome = QStringLiteral("CLIENTE");
        n.Dest.indIEDest = TfscindIEDest::inNaoContribuinte;
        n.Dest.EnderDest.xLgr = QStringLiteral("RUA A");
        n.Dest.EnderDest.cMun = kSaoPaulo;
        n.Dest.EnderDest.UF = QStringLiteral("SP");
    }
    // The order matters: totals are summed from the items that exist at this point, and the key is
    // built last from the header and issuer fields set above.
    novoItem(n);
    fecharTotais(n);
    montarChave(n);
    return n;
}

QStringList linhas(const QString &erro)
{
    // Each message ends with a line break, so the split leaves an empty last entry, which is taken
    // off. Two messages give three parts and then two lines; an empty text gives one empty part
    // and then an empty list, so a size of 0 means no error text.
    QStringList l = erro.split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

using Mutacao = std::function<void(TNFe &, TConfigRegrasNegocio &)>;

// One row of a table: a sound document of the given model, one change to it or to the
// configuration, and the message expected from that change. The name becomes part of the test's
// name, so it may hold only letters, digits and underscores.
struct CasoRegra
{
    const char *nome;
    int modelo;
    // Runs after the document is complete, so the totals and the key stay as they were. That
    // mismatch is what many rows want to provoke.
    Mutacao mutacao;
    QString mensagem; // the whole line the rule must add
};

// Adds no state of its own; it only ties the test body to the type of the table rows.
class RegraTest : public ::testing::TestWithParam<CasoRegra>
{
};

TEST(RegrasNegocio, DocumentosSaudaveisPassam)
{
    for (int modelo : {55, 65}) {
        const TNFe n = documentoSaudavel(modelo);
        // The text is filled beforehand to show that the validation clears it. Callers can pass a
        // used string, and an empty one afterwards means that all rules passed.
        QString erro = QStringLiteral("anterior");
        EXPECT_TRUE(ValidarRegrasdeNegocios(n, configPadrao(), kAgora, erro)) << modelo << erro.toStdString();
        EXPECT_TRUE(erro.isEmpty());
    }
}

// Runs once for each row of the five tables. It builds the document, applies the row's change and
// looks for the row's line among the messages.
TEST_P(RegraTest, DocumentoQueQuebraARegraRecebeCodigoETexto)
{
    const CasoRegra &caso = GetParam();
    TNFe n = documentoSaudavel(caso.modelo);
    TConfigRegrasNegocio config = configPadrao();
    caso.mutacao(n, config);
    QString erro;
    ASSERT_FALSE(ValidarRegrasdeNegocios(n, config, kAgora, erro));
    const QStringList l = linhas(erro);
    ASSERT_FALSE(l.isEmpty());
    // The first line is a heading with the number of the document, 123 here, and is not a rule
    // message. It is read from the changed document, so a row that altered nNF would still match.
    EXPECT_EQ(l.first(),
              QStringLiteral("Erro(s) nas Regras de negócios da nota: ") + QString::number(n.Ide.nNF));
    // Looks for the whole line but allows others beside it, because one change can break several
    // rules. Moving the date back by 31 days, for example, goes from March to February and leaves
    // the year and month of the key behind.
    EXPECT_TRUE(l.contains(caso.mensagem)) << "esperado: " << caso.mensagem.toStdString() << "\nobtido:\n"
                                           << erro.toStdString();
}

// The item that documentoSaudavel created. Item cases change this one, which is why their messages
// name number 1.
TDetCollectionItem &item(TNFe &n)
{
    return n.Det.Items(0);
}

// Completes a message whose table text ends in an open [nItem: with the number and the closing
// bracket. The text is decoded as UTF-8 because of its accented letters.
QString doItem(const char *texto)
{
    return QString::fromUtf8(texto) + QStringLiteral("1]");
}

// Builds a row whose change is written in place as code on n, the document, and c, the
// configuration. Several statements can be given, separated by semicolons, but a comma outside
// parentheses would end the macro argument. The lambda captures nothing, so it can use only its
// parameters, its own variables and names of the namespace. The casts to void keep unused
// parameters from causing warnings.
#define R(codigo, modelo, corpo, texto)                                                                      \
    CasoRegra                                                                                                \
    {                                                                                                        \
        codigo, modelo,                                                                                      \
            [](TNFe &n, TConfigRegrasNegocio &c) {                                                           \
                (void)n;                                                                                     \
                (void)c;                                                                                     \
                corpo;                                                                                       \
            },                                                                                               \
            QString::fromUtf8(texto)                                                                         \
    }
// The same for a change to the first item, which is available as d. The text must end in an open
// [nItem: because doItem adds the rest, and the document is still reachable as n for rules that
// need both.
#define RI(codigo, modelo, corpo, texto)                                                                     \
    CasoRegra                                                                                                \
    {                                                                                                        \
        codigo, modelo,                                                                                      \
            [](TNFe &n, TConfigRegrasNegocio &c) {                                                           \
                (void)c;                                                                                     \
                TDetCollectionItem &d = item(n);                                                             \
                (void)d;                                                                                     \
                corpo;                                                                                       \
            },                                                                                               \
            doItem(texto)                                                                                    \
    }

// Rules of the header, issuer, places and carrier, all on model 55. Rows that set c change only
// the configuration: with state 33 there, a document from state 35 is refused with 226. Some rules
// need a second field to be reached at all. For 276 the state is given along with the city, so the
// wrong digit is what remains to refuse, and for 544 the carrier's state is needed, since a
// registration without one gives 559.
const CasoRegra kCabecalho[] = {
    R("r701", 55, n.infNFe.Versao = 3.0, "701-Rejeição: Versão inválida"),
    R("r502", 55, n.Ide.cNF = 10203041,
      "502-Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos "
      "correspondentes"),
    R("r897", 55, n.Ide.cNF = 12345678, "897-Rejeição: Código numérico em formato inválido "),
    R("r226", 55, c.UFCodigo = 33, "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora"),
    R("r703", 55, n.Ide.dEmi = kAgora + 6 * kMin,
      "703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento"),
    R("r228", 55, n.Ide.dEmi = kAgora - 31.0, "228-Rejeição: Data de Emissão muito atrasada"),
    R("r253", 55, n.infNFe.ID.chop(1);
      n.infNFe.ID += n.infNFe.ID.endsWith(u'0') ? u'1' : u'0',
      "253-Rejeição: Digito Verificador da chave de acesso composta inválida"),
    R("r270", 55, n.Ide.cMunFG = kMunicipioDigitoErrado,
      "270-Rejeição: Código Município do Fato Gerador: dígito inválido"),
    R("r271", 55, n.Ide.cMunFG = kRioDeJaneiro,
      "271-Rejeição: Código Município do Fato Gerador: difere da UF do emitente"),
    R("r570", 55, n.Ide.tpEmis = TfscTipoEmissao::teSVCAN,
      "570-Rejeição: Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC"),
    R("r571", 55, c.FormaEmissao = TfscTipoEmissao::teSCAN,
      "571-Rejeição: Tipo de Emissão informado diferente de 3 para contingência SCAN"),
    R("r713", 55, c.FormaEmissao = TfscTipoEmissao::teSVCRS,
      "713-Rejeição: Tipo de Emissão diferente de 6 ou 7 para contingência da SVC acessada"),
    R("r252", 55, c.Ambiente = TfscTipoAmbiente::taProducao,
      "252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente da NF-e difere "
      "do "
      "ambiente do Web Service)"),
    R("r370", 55, n.Ide.procEmi = TfscProcessoEmissao::peAvulsaFisco;
      n.Ide.tpEmis = TfscTipoEmissao::teContingencia;
      n.Ide.xJust = QStringLiteral("queda"), "370-Rejeição: Nota Fiscal Avulsa com tipo de emissão inválido"),
    R("r556", 55, n.Ide.xJust = QStringLiteral("queda"),
      "556-Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal"),
    R("r557", 55, n.Ide.tpEmis = TfscTipoEmissao::teFSDA,
      "557-A Justificativa de entrada em contingência deve ser informada"),
    R("r558", 55, n.Ide.dhCont = kAgora + 1.0,
      "558-Rejeição: Data de entrada em contingência posterior a data de recebimento"),
    R("r569", 55, n.Ide.dhCont = kAgora - 40.0,
      "569-Rejeição: Data de entrada em contingência muito atrasada"),
    R("r207", 55, n.Emit.CNPJCPF = kCNPJInvalido, "207-Rejeição: CNPJ do emitente inválido"),
    R("r272", 55, n.Emit.EnderEmit.cMun = kMunicipioDigitoErrado,
      "272-Rejeição: Código Município do Emitente: dígito inválido"),
    R("r273", 55, n.Emit.EnderEmit.cMun = kRioDeJaneiro,
      "273-Rejeição: Código Município do Emitente: difere da UF do emitente"),
    R("r229", 55, n.Emit.IE.clear(), "229-Rejeição: IE do emitente não informada"),
    R("r209", 55, n.Emit.IE = QStringLiteral("110042490115"), "209-Rejeição: IE do emitente inválida "),
    R("r208", 55, n.Dest.CNPJCPF = kCNPJInvalido, "208-Rejeição: CNPJ do destinatário inválido"),
    R("r513", 55, n.Retirada.UF = QStringLiteral("EX");
      n.Retirada.cMun = kSaoPaulo,
      "513-Rejeição: Código Município do Local de Retirada deve ser 9999999 para UF retirada = \"EX\""),
    R("r276", 55, n.Retirada.UF = QStringLiteral("SP"); n.Retirada.xMun = QStringLiteral("SAO PAULO");
      n.Retirada.cMun = kMunicipioDigitoErrado,
      "276-Rejeição: Código Município do Local de Retirada: dígito inválido"),
    R("r277", 55, n.Retirada.UF = QStringLiteral("RJ");
      n.Retirada.cMun = kSaoPaulo,
      "277-Rejeição: Código Município do Local de Retirada: difere da UF do Local de Retirada"),
    R("r515", 55, n.Entrega.UF = QStringLiteral("EX");
      n.Entrega.cMun = kSaoPaulo,
      "515-Rejeição: Código Município do Local de Entrega deve ser 9999999 para UF entrega = \"EX\""),
    R("r278", 55, n.Entrega.UF = QStringLiteral("SP"); n.Entrega.xMun = QStringLiteral("SAO PAULO");
      n.Entrega.cMun = kMunicipioDigitoErrado,
      "278-Rejeição: Código Município do Local de Entrega: dígito inválido"),
    R("r279", 55, n.Entrega.UF = QStringLiteral("EX");
      n.Entrega.cMun = kSaoPaulo,
      "279-Rejeição: Código Município do Local de Entrega: difere da UF do Local de Entrega"),
    R("r542", 55, n.Transp.Transporta.CNPJCPF = kCNPJInvalido,
      "542-Rejeição: CNPJ do Transportador inválido"),
    R("r543", 55, n.Transp.Transporta.CNPJCPF = kCPFInvalido, "543-Rejeição: CPF do Transportador inválido"),
    R("r559", 55, n.Transp.Transporta.IE = kIESP, "559-Rejeição: UF do Transportador não informada"),
    R("r544", 55, n.Transp.Transporta.IE = QStringLiteral("123");
      n.Transp.Transporta.UF = QStringLiteral("SP"), "544-Rejeição: IE do Transportador inválida"),
};

// Restrictions that apply to model 65 only. Several rows share home delivery as the starting point
// and differ in what else is present: with no buyer identified the result is 787, with a street
// but no carrier 786, and with the issuer's state set to XX 785. For SCAN and SVC the
// configuration is changed along with the document, so that the two agree and the model is what is
// refused. An empty entry in Reboque, Dup or deduc is enough to count as the group being present.
const CasoRegra kNFCe[] = {
    R("r704", 65, n.Ide.dEmi = kAgora - 6 * kMin, "704-Rejeição: NFC-e com Data-Hora de emissão atrasada"),
    R("r705", 65, n.Ide.dSaiEnt = kAgora, "705-Rejeição: NFC-e com data de entrada/saída"),
    R("r706", 65, n.Ide.tpNF = TfscTipoNFe::tnEntrada, "706-Rejeição: NFC-e para operação de entrada"),
    R("r707", 65, n.Ide.idDest = TfscDestinoOperacao::doInterestadual,
      "707-NFC-e para operação interestadual ou com o exterior"),
    R("r709", 65, n.Ide.tpImp = TfscTipoImpressao::tiRetrato,
      "709-Rejeição: NFC-e com formato de DANFE inválido"),
    R("r712", 65, n.Ide.tpEmis = TfscTipoEmissao::teOffLine;
      n.Ide.xJust = QStringLiteral("sem rede"), "712-Rejeição: NF-e com contingência off-line"),
    R("r782", 65, n.Ide.tpEmis = TfscTipoEmissao::teSCAN;
      c.FormaEmissao = TfscTipoEmissao::teSCAN, "782-Rejeição: NFC-e não é autorizada pelo SCAN"),
    R("r783", 65, n.Ide.tpEmis = TfscTipoEmissao::teSVCRS;
      c.FormaEmissao = TfscTipoEmissao::teSVCRS, "783-Rejeição: NFC-e não é autorizada pela SVC"),
    R("r715", 65, n.Ide.finNFe = TfscFinalidadeNFe::fnAjuste,
      "715-Rejeição: Rejeição: NFC-e com finalidade inválida"),
    R("r716", 65, n.Ide.indFinal = TfscConsumidorFinal::cfNao,
      "716-Rejeição: NFC-e em operação não destinada a consumidor final"),
    R("r717", 65, n.Ide.indPres = TfscPresencaComprador::pcInternet,
      "717-Rejeição: NFC-e em operação não presencial"),
    R("r785", 65, n.Ide.indPres = TfscPresencaComprador::pcEntregaDomicilio;
      n.Emit.EnderEmit.UF = QStringLiteral("XX"),
      "785-Rejeição: NFC-e com entrega a domicílio não permitida pela UF"),
    R("r708", 65, n.Ide.NFref.New().refNFe = QStringLiteral("1"),
      "708-Rejeição: NFC-e não pode referenciar documento fiscal"),
    R("r718", 65, n.Emit.IEST = QStringLiteral("123"),
      "718-Rejeição: NFC-e não deve informar IE de Substituto Tributário"),
    R("r787", 65, n.Ide.indPres = TfscPresencaComprador::pcEntregaDomicilio,
      "787-Rejeição: NFC-e de entrega a domicílio sem a identificação do destinatário"),
    R("r789", 65, n.Dest.indIEDest = TfscindIEDest::inIsento,
      "789-Rejeição: NFC-e para destinatário contribuinte de ICMS"),
    R("r729", 65, n.Dest.IE = QStringLiteral("1"),
      "729-Rejeição: NFC-e com informação da IE do destinatário"),
    R("r730", 65, n.Dest.ISUF = QStringLiteral("1"), "730-Rejeição: NFC-e com Inscrição Suframa"),
    R("r753", 65, n.Transp.modFrete = TfscModalidadeFrete::mfContaEmitente, "753-Rejeição: NFC-e com Frete"),
    R("r754", 65, n.Transp.Transporta.xMun = QStringLiteral("X"),
      "754-Rejeição: NFC-e com dados do Transportador"),
    R("r786", 65, n.Ide.indPres = TfscPresencaComprador::pcEntregaDomicilio;
      n.Dest.EnderDest.xLgr = QStringLiteral("RUA"),
      "786-Rejeição: NFC-e de entrega a domicílio sem dados do Transportador"),
    R("r755", 65, n.Transp.retTransp.cMunFG = kSaoPaulo,
      "755-Rejeição: NFC-e com dados de Retenção do ICMS no Transporte"),
    R("r756", 65, n.Transp.veicTransp.RNTC = QStringLiteral("1"),
      "756-Rejeição: NFC-e com dados do veículo de Transporte"),
    R("r757", 65, n.Transp.Reboque.New(),
      "757-Rejeição: NFC-e com dados de Reboque do veículo de Transporte"),
    R("r758", 65, n.Transp.vagao = QStringLiteral("V"),
      "758-Rejeição: NFC-e com dados do Vagão de Transporte"),
    R("r759", 65, n.Transp.balsa = QStringLiteral("B"),
      "759-Rejeição: NFC-e com dados da Balsa de Transporte"),
    R("r760", 65, n.Cobr.Dup.New(), "760-Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)"),
    R("r769", 65, n.pag.Clear(), "769-Rejeição: NFC-e deve possuir o grupo de Formas de Pagamento"),
    R("r762", 65, n.compra.xCont = QStringLiteral("C"),
      "762-Rejeição: NFC-e com dados de compras (Empenho, Pedido, Contrato)"),
    R("r763", 65, n.cana.deduc.New(), "763-Rejeição: NFC-e com dados de aquisição de Cana"),
};

// Rules for model 55, billing and authorised downloads. Dates show the limits: leaving 31 days
// before or after now is refused, and so is 09:58 for a document issued at 09:59. A field holding
// only blanks counts as missing, as 721 and 724 show. In billing, 896 compares 20 less no discount
// with a net value of 19, 867 has a second instalment due after 10 days when the first is due
// after 30, and 872 has one instalment of 10 against a net value of 20.
const CasoRegra kNFe[] = {
    R("r504", 55, n.Ide.dSaiEnt = kAgora + 31.0,
      "504-Rejeição: Data de Entrada/Saída posterior ao permitido"),
    R("r505", 55, n.Ide.dSaiEnt = kAgora - 31.0, "505-Rejeição: Data de Entrada/Saída anterior ao permitido"),
    R("r506", 55, n.Ide.dSaiEnt = n.Ide.dEmi - kMin,
      "506-Rejeição: Data de Saída menor que a Data de Emissão"),
    R("r710", 55, n.Ide.tpImp = TfscTipoImpressao::tiMsgEletronica,
      "710-Rejeição: NF-e com formato de DANFE inválido"),
    R("r711", 55, n.Ide.tpEmis = TfscTipoEmissao::teOffLine, "711-Rejeição: NF-e com contingência off-line"),
    R("r254", 55, n.Ide.finNFe = TfscFinalidadeNFe::fnComplementar,
      "254-Rejeição: NF-e complementar não possui NF referenciada"),
    R("r255", 55, n.Ide.finNFe = TfscFinalidadeNFe::fnComplementar; n.Ide.NFref.New();
      n.Ide.NFref.New(), "255-Rejeição: NF-e complementar possui mais de uma NF referenciada"),
    R("r269", 55, n.Ide.finNFe = TfscFinalidadeNFe::fnComplementar;
      n.Ide.NFref.New().RefNFP.CNPJCPF = QStringLiteral("11444777000161"),
      "269-Rejeição: CNPJ Emitente da NF Complementar difere do CNPJ da NF Referenciada"),
    R("r678", 55, n.Ide.finNFe = TfscFinalidadeNFe::fnComplementar; auto &ref = n.Ide.NFref.New().RefNF;
      ref.nNF = 10; ref.cUF = 33, "678-Rejeição: NF referenciada com UF diferente da NF-e complementar"),
    R("r321", 55, n.Ide.finNFe = TfscFinalidadeNFe::fnDevolucao,
      "321-Rejeição: NF-e devolução não possui NF referenciada"),
    R("r794", 55, n.Ide.indPres = TfscPresencaComprador::pcEntregaDomicilio,
      "794-Rejeição: NF-e com indicativo de NFC-e com entrega a domicílio"),
    R("r237", 55, n.Dest.CNPJCPF = kCPFInvalido, "237-Rejeição: CPF do destinatário inválido"),
    R("r721", 55, n.Ide.idDest = TfscDestinoOperacao::doInterestadual;
      n.Dest.CNPJCPF = QStringLiteral(" "), "721-Rejeição: Operação interestadual deve informar CNPJ ou CPF"),
    R("r723", 55, n.Dest.idEstrangeiro = QStringLiteral("P123"),
      "723-Rejeição: Operação interna com idEstrangeiro informado deve ser para consumidor final"),
    R("r724", 55, n.Dest.xNome = QStringLiteral("  "), "724-Rejeição: NF-e sem o nome do destinatário"),
    R("r726", 55, n.Dest.EnderDest.xLgr.clear(),
      "726-Rejeição: NF-e sem a informação de endereço do destinatário"),
    R("r509", 55, n.Dest.EnderDest.cMun = kMunicipioDigitoErrado,
      "509-Rejeição: Informado código de município diferente de \"9999999\" para operação com o exterior"),
    R("r727", 55, n.Ide.idDest = TfscDestinoOperacao::doExterior,
      "727-Rejeição: Operação com Exterior e UF diferente de EX"),
    R("r771", 55, n.Ide.idDest = TfscDestinoOperacao::doInterestadual;
      n.Dest.EnderDest.UF = QStringLiteral("EX"),
      "771-Rejeição: Operação Interestadual e UF de destino com EX"),
    R("r773", 55, n.Dest.EnderDest.UF = QStringLiteral("RJ"); n.Dest.EnderDest.cMun = kRioDeJaneiro;
      n.Ide.indPres = TfscPresencaComprador::pcInternet,
      "773-Rejeição: Operação Interna e UF de destino difere da UF do emitente - não presencial"),
    R("r790", 55, n.Ide.idDest = TfscDestinoOperacao::doExterior;
      n.Dest.indIEDest = TfscindIEDest::inContribuinte,
      "790-Rejeição: Operação com Exterior para destinatário Contribuinte de ICMS"),
    R("r768", 55, n.infNFe.Versao = 3.10,
      "768-Rejeição: NF-e não deve possuir o grupo de Formas de Pagamento"),
    R("r769", 55, n.pag.Clear(), "769-Rejeição: NF-e deve possuir o grupo de Formas de Pagamento"),
    R("r864", 55, n.Ide.indPres = TfscPresencaComprador::pcPresencialForaEstabelecimento,
      "864-Rejeição: NF-e com indicativo de Operação presencial, fora do estabelecimento e não informada NF "
      "referenciada"),
    R("r868", 55, n.Ide.idDest = TfscDestinoOperacao::doInterestadual;
      n.Transp.Reboque.New(), "868-Rejeição: Grupos Veiculo Transporte e Reboque não devem ser informados"),
    // Billing.
    R("r895", 55, n.Cobr.Fat.vOrig = Currency(10);
      n.Cobr.Fat.vDesc = Currency(20),
      "895-Rejeição: Valor do Desconto da Fatura maior que Valor Original da Fatura"),
    R("r896", 55, n.Cobr.Fat.vOrig = Currency(20);
      n.Cobr.Fat.vLiq = Currency(19),
      "896-Rejeição: Valor Liquido da Fatura difere do Valor Original menos o Valor do Desconto"),
    R("r857", 55, n.Cobr.Dup.New().dVenc = kAgora,
      "857-Rejeição: Número da parcela inválido ou não informado"),
    R("r894", 55, auto &d = n.Cobr.Dup.New(); d.nDup = QStringLiteral("001");
      d.dVenc = kAgora - 1.0,
      "894-Rejeição: Data de vencimento da parcela não informada ou menor que Data de Emissão"),
    R("r867", 55, auto &d1 = n.Cobr.Dup.New(); d1.nDup = QStringLiteral("001"); d1.dVenc = kAgora + 30.0;
      auto &d2 = n.Cobr.Dup.New(); d2.nDup = QStringLiteral("002");
      d2.dVenc = kAgora + 10.0, "867-Rejeição: Data de vencimento da parcela não informada ou menor que a "
                                "Data de vencimento da parcela "
                                "anterior"),
    R("r872", 55, n.Cobr.Fat.vOrig = n.Cobr.Fat.vLiq = Currency(20); auto &d = n.Cobr.Dup.New();
      d.nDup = QStringLiteral("001"); d.dVenc = kAgora;
      d.vDup = Currency(10), "872-Rejeição: Soma do valor das parcelas difere do Valor Líquido da Fatura"),
    // Authorised downloads.
    R("r325", 55, n.autXML.New().CNPJCPF = kCPFInvalido,
      "325-Rejeição: CPF autorizado para download inválido"),
    R("r323", 55, n.autXML.New().CNPJCPF = kCNPJInvalido,
      "323-Rejeição: CNPJ autorizado para download inválido"),
};

const CasoRegra kItens[] = {
    RI("r777", 55, d.Prod.NCM = QStringLiteral("2202"),
       "777-Rejeição: Obrigatória a informação do NCM completo [nItem: "),
    RI("r383", 65, d.Imposto.ICMS.CSOSN = TfscCSOSNIcms::csosn201,
       "383-Rejeição: NFC-e Item com CSOSN indevido [nItem: "),
    RI("r766", 65, d.Imposto.ICMS.CST = TfscCSTIcms::cst30,
       "766-Rejeição: NFC-e Item com CST indevido [nItem: "),
    RI("r725", 65, d.Prod.CFOP = QStringLiteral("5929"), "725-Rejeição: NFC-e com CFOP inválido [nItem: "),
    RI("r774", 65, d.Prod.IndTot = TfscIndicadorTotal::itNaoSomaTotalNFe,
       "774-Rejeição: NFC-e com indicador de item não participante do total [nItem: "),
    RI("r736", 65, d.Prod.veicProd.chassi = QStringLiteral("9BW"),
       "736-Rejeição: NFC-e com grupo de Veículos novos [nItem: "),
    RI("r737", 65, d.Prod.med.New(), "737-Rejeição: NFC-e com grupo de Medicamentos [nItem: "),
    RI("r738", 65, d.Prod.arma.New(), "738-Rejeição: NFC-e com grupo de Armamentos [nItem: "),
    RI("r348", 65, d.Prod.nRECOPI = QStringLiteral("1"), "348-Rejeição: NFC-e com grupo RECOPI [nItem: "),
    RI("r740", 65, d.Imposto.ICMS.CST = TfscCSTIcms::cst51,
       "740-Rejeição: NFC-e com CST 51-Diferimento [nItem: "),
    RI("r741", 65, d.Imposto.ICMS.CST = TfscCSTIcms::cstPart90,
       "741-Rejeição: NFC-e com Partilha de ICMS entre UF [nItem: "),
    RI("r742", 65, d.Imposto.IPI.qUnid = Currency(1), "742-Rejeição: NFC-e com grupo do IPI [nItem: "),
    RI("r743", 65, d.Prod.CFOP = QStringLiteral("3102"), "743-Rejeição: NFC-e com grupo do II [nItem: "),
    RI("r746", 65, d.Imposto.PISST.qBCProd = Currency(1), "746-Rejeição: NFC-e com grupo do PIS-ST [nItem: "),
    RI("r749", 65, d.Imposto.COFINSST.pCOFINS = Currency(1),
       "749-Rejeição: NFC-e com grupo da COFINS-ST [nItem: "),
    RI("r856", 55, d.Prod.comb.cProdANP = 210203001,
       "856-Rejeição: Campo valor de partida não preenchido para produto GLP [nItem: "),
    RI("r629", 55, d.Prod.vUnCom = 10.01,
       "629-Rejeição: Valor do Produto difere do produto Valor Unitário de Comercialização e Quantidade "
       "Comercial "
       "[nItem: "),
    RI("r630", 55, d.Prod.vUnTrib = 9.99,
       "630-Rejeição: Valor do Produto difere do produto Valor Unitário de Tributação e Quantidade "
       "Tributável "
       "[nItem: "),
    RI("r528", 55, d.Imposto.ICMS.pICMS = Currency(17),
       "528-Rejeição: Valor do ICMS difere do produto BC e Alíquota [nItem: "),
    RI("r625", 55, d.Imposto.ICMS.motDesICMS = TfscMotivoDesoneracaoICMS::mdiSuframa,
       "625-Rejeição: Inscrição SUFRAMA deve ser informada na venda com isenção para ZFM [nItem: "),
    RI("r530", 55, d.Imposto.ISSQN.vAliq = Currency(2),
       "530-Rejeição: Operação com tributação de ISSQN sem informar a Inscrição Municipal [nItem: "),
    RI("r287", 55, n.Emit.IM = QStringLiteral("1");
       d.Imposto.ISSQN.cMunFG = kMunicipioDigitoErrado,
       "287-Rejeição: Código Município do FG - ISSQN: dígito inválido [nItem: "),
    RI("r611", 55, d.Prod.cEAN = QStringLiteral("7891000315508");
       d.Prod.cEANTrib = kGTIN, "611-Rejeição: GTIN (cEAN) inválido [nItem: "),
    RI("r882", 55, d.Prod.cEAN = QStringLiteral("2000000000008");
       d.Prod.cEANTrib = kGTIN, "882-Rejeição: GTIN (cEAN) com prefixo inválido [nItem: "),
    RI("r885", 55, d.Prod.cEAN = kGTIN,
       "885-Rejeição: GTIN informado, mas não informado o GTIN da unidade tributável [nItem: "),
    RI("r612", 55, d.Prod.cEAN = kGTIN;
       d.Prod.cEANTrib = QStringLiteral("7891000315508"),
       "612-Rejeição: GTIN da unidade tributável (cEANTrib) inválido [nItem: "),
    RI("r884", 55, d.Prod.cEAN = kGTIN;
       d.Prod.cEANTrib = QStringLiteral("2000000000008"),
       "884-Rejeição: GTIN da unidade tributável (cEANTrib) com prefixo inválido [nItem: "),
    RI("r886", 55, d.Prod.cEANTrib = kGTIN,
       "886-Rejeição: GTIN da unidade tributável informado, mas não informado o GTIN [nItem: "),
    RI("r889", 55, d.Prod.cEAN = QStringLiteral(" "),
       "889-Rejeição: Obrigatória a informação do GTIN para o produto [nItem: "),
    RI("r879", 55, d.Prod.indEscala = TfscIndEscala::ieNaoRelevante,
       "879-Rejeição: Informado item Produzido em Escala NÃO Relevante e não informado CNPJ do Fabricante "
       "[nItem: "),
    RI("r489", 55, d.Prod.CNPJFab = kCNPJInvalido,
       "489-Rejeição: CNPJFab informado inválido (DV ou zeros) [nItem: "),
    RI("r854", 55, d.Prod.comb.cProdANP = 210203001; d.Prod.comb.vPart = Currency(1);
       d.Prod.comb.pGLP = Currency(100),
       "854-Rejeição: Unidade Tributável (tag:uTrib) incompatível com produto informado [nItem: "),
    RI("r877", 55, d.Prod.Rastro.New().dFab = kAgora + 1.0,
       "877-Rejeição: Data de fabricação maior que a data de processamento [nItem: "),
    RI("r870", 55, auto &r = d.Prod.Rastro.New(); r.dFab = kAgora - 10.0;
       r.dVal = kAgora - 11.0, "870-Rejeição: Data de validade incompatível com data de fabricação [nItem: "),
    RI("r873", 55, d.Prod.med.New().cProdANVISA = QStringLiteral("1234567890123"),
       "873-Rejeição: Operação com medicamentos e não informado os campos de rastreabilidade [nItem: "),
    RI("r461", 55, d.Prod.comb.pGNi = Currency(5),
       "461-Rejeição: Informado campos de percentual de GLP e/ou GLGNn e/ou GLGNi para produto diferente de "
       "GLP "
       "[nItem: "),
    RI("r855", 55, d.Prod.comb.cProdANP = 210203001; d.Prod.comb.vPart = Currency(1);
       d.Prod.uTrib = QStringLiteral("kg"); d.Prod.comb.pGLP = Currency(60);
       d.Prod.comb.pGNn = Currency(30), "855-Rejeição: Somatório percentuais de GLP derivado do petróleo, "
                                        "GLGNn e GLGNi diferente de 100 [nItem: "),
};

// Most rows change one total while the items stay as they are, so the sum of the items is the
// reference: a base of 21 against 20, or products of 20.01 against 20.00. For 610 the payment is
// moved together with vNF, which keeps the payment rules out of it. A payment of 25 for a total of
// 20 needs change of 5: with none the result is 866, with 4 it is 869. A payment of 19 gives 767
// in layout 3.10 and 865 in 4.00.
const CasoRegra kTotais[] = {
    R("r772", 55, n.Ide.idDest = TfscDestinoOperacao::doInterestadual;
      n.Entrega.UF = QStringLiteral("SP"),
      "772-Rejeição: Operação Interestadual e UF de destino igual à UF do emitente"),
    R("r531", 55, n.Total.ICMSTot.vBC = Currency(21),
      "531-Rejeição: Total da BC ICMS difere do somatório dos itens"),
    R("r532", 55, n.Total.ICMSTot.vICMS = Currency(4),
      "532-Rejeição: Total do ICMS difere do somatório dos itens"),
    R("r795", 55, n.Total.ICMSTot.vICMSDeson = Currency(1),
      "795-Rejeição: Total do ICMS desonerado difere do somatório dos itens"),
    R("r533", 55, n.Total.ICMSTot.vBCST = Currency(1),
      "533-Rejeição: Total da BC ICMS-ST difere do somatório dos itens"),
    R("r534", 55, n.Total.ICMSTot.vST = Currency(1),
      "534-Rejeição: Total do ICMS-ST difere do somatório dos itens"),
    R("r564", 55, n.Total.ICMSTot.vProd = Currency::fromRaw(200100),
      "564-Rejeição: Total do Produto / Serviço difere do somatório dos itens"),
    R("r535", 55, n.Total.ICMSTot.vFrete = Currency(1),
      "535-Rejeição: Total do Frete difere do somatório dos itens"),
    R("r536", 55, n.Total.ICMSTot.vSeg = Currency(1),
      "536-Rejeição: Total do Seguro difere do somatório dos itens"),
    R("r537", 55, n.Total.ICMSTot.vDesc = Currency(1),
      "537-Rejeição: Total do Desconto difere do somatório dos itens"),
    R("r601", 55, n.Total.ICMSTot.vII = Currency(1),
      "601-Rejeição: Total do II difere do somatório dos itens"),
    R("r538", 55, n.Total.ICMSTot.vIPI = Currency(1),
      "538-Rejeição: Total do IPI difere do somatório dos itens"),
    R("r602", 55, n.Total.ICMSTot.vPIS = Currency(1),
      "602-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS"),
    R("r603", 55, n.Total.ICMSTot.vCOFINS = Currency(1),
      "603-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ICMS"),
    R("r604", 55, n.Total.ICMSTot.vOutro = Currency(1),
      "604-Rejeição: Total do vOutro difere do somatório dos itens"),
    R("r608", 55, n.Total.ISSQNtot.vPIS = Currency(1),
      "608-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ISSQN"),
    R("r609", 55, n.Total.ISSQNtot.vCOFINS = Currency(1),
      "609-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ISSQN"),
    R("r861", 55, n.Total.ICMSTot.vFCP = Currency(1),
      "861-Rejeição: Total do FCP difere do somatório dos itens"),
    R("r862", 55, n.Total.ICMSTot.vFCPST = Currency(1),
      "862-Rejeição: Total do FCP ST difere do somatório dos itens"),
    R("r859", 55, n.Total.ICMSTot.vFCPSTRet = Currency(1),
      "859-Rejeição: Total do FCP retido anteriormente por Substituição Tributária difere do somatório dos "
      "itens"),
    R("r863", 55, n.Total.ICMSTot.vIPIDevol = Currency(1),
      "863-Rejeição: Total do IPI devolvido difere do somatório dos itens"),
    R("r610", 55, n.Total.ICMSTot.vNF = Currency::fromRaw(200100);
      n.pag.Items(0).vPag = n.Total.ICMSTot.vNF,
      "610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF."),
    R("r685", 55, n.Total.ICMSTot.vTotTrib = Currency(1),
      "685-Rejeição: Total do Valor Aproximado dos Tributos difere do somatório dos itens"),
    // Payments.
    R("r767", 65, n.infNFe.Versao = 3.10;
      n.pag.Items(0).vPag = Currency(19),
      "767-Rejeição: NFC-e com somatório dos pagamentos diferente do total da Nota Fiscal"),
    R("r899", 65, n.pag.New().tPag = TfscFormaPagamento::fpSemPagamento,
      "899-Rejeição: Informado incorretamente o campo meio de pagamento"),
    R("r865", 65, n.pag.Items(0).vPag = Currency(19),
      "865-Rejeição: Total dos pagamentos menor que o total da nota"),
    R("r866", 55, n.pag.Items(0).vPag = Currency(25),
      "866-Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da "
      "nota"),
    R("r869", 55, n.pag.Items(0).vPag = Currency(25);
      n.pag.vTroco = Currency(4), "869-Rejeição: Valor do troco incorreto"),
    R("r871", 55, n.Ide.finNFe = TfscFinalidadeNFe::fnDevolucao;
      n.Ide.NFref.New().refNFe = QStringLiteral("1"),
      "871-Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem Pagamento"),
};

// Joins code and model, as in r769_m55 and r769_m65, because the same code can be tested for both
// models. Names must be unique within a table, so a second row for the same code and model needs a
// different name.
std::string nomeCaso(const ::testing::TestParamInfo<CasoRegra> &info)
{
    return std::string(info.param.nome) + "_m" + std::to_string(info.param.modelo);
}

// Each table is registered under its own prefix, so a group can be run alone with a filter, for
// example everything beginning with Cabecalho/. A new table has no effect until it has a line like
// these.
INSTANTIATE_TEST_SUITE_P(Cabecalho, RegraTest, ::testing::ValuesIn(kCabecalho), nomeCaso);
INSTANTIATE_TEST_SUITE_P(NFCe, RegraTest, ::testing::ValuesIn(kNFCe), nomeCaso);
INSTANTIATE_TEST_SUITE_P(NFe, RegraTest, ::testing::ValuesIn(kNFe), nomeCaso);
INSTANTIATE_TEST_SUITE_P(Itens, RegraTest, ::testing::ValuesIn(kItens), nomeCaso);
INSTANTIATE_TEST_SUITE_P(TotaisEPagamentos, RegraTest, ::testing::ValuesIn(kTotais), nomeCaso);

// Returns only the message text, empty when the document passes. The configuration is a copy, so a
// test can change its own without touching another.
QString validar(const TNFe &n, TConfigRegrasNegocio config = configPadrao(), TDateTime agora = kAgora)
{
    QString erro;
    ValidarRegrasdeNegocios(n, config, agora, erro);
    return erro;
}

// Compares the complete text instead of searching in it, which fixes the heading, the line breaks,
// the order of the messages and the absence of any other.
TEST(RegrasNegocio, CabecalhoEMensagensNaOrdemDasRegras)
{
    TNFe n = documentoSaudavel(55);
    n.infNFe.Versao = 3.0;
    // Payments are removed because an NF-e of a layout before 4.00 is not to have them, as the 768
    // case shows with 3.10. Otherwise there could be a further line.
    n.pag.Clear();
    // Forty days back is 4 February 2024. The month in the key changes with it, so the key is
    // rebuilt next to keep rule 502 out of the expected text.
    n.Ide.dEmi = kAgora - 40.0;
    montarChave(n);
    EXPECT_EQ(validar(n), QStringLiteral("Erro(s) nas Regras de negócios da nota: 123\r\n"
                                         "701-Rejeição: Versão inválida\r\n"
                                         "228-Rejeição: Data de Emissão muito atrasada\r\n"));
}

// A numeric code of zero read from a document is kept as -2; its key carries 00000000, a forbidden code.
TEST(RegrasNegocio, CodigoNumericoZeroLidoDoXml)
{
    TNFe n = documentoSaudavel(55);
    n.Ide.cNF = -2;
    montarChave(n);
    // The numeric code starts at position 38 of the Id: 3 letters of prefix and 35 digits for
    // state, year and month, issuer, model, series, number and emission type.
    ASSERT_EQ(n.infNFe.ID.mid(38, 8), QStringLiteral("00000000"));
    const QString erro = validar(n);
    // The rule has to rebuild the key with the same treatment of -2 that made it. If the marker
    // were handled differently there, a document read from XML would be refused for a mismatch it
    // does not have.
    EXPECT_FALSE(erro.contains(QStringLiteral("502-"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("897-"))) << erro.toStdString();
}

// Tries both sides of the five minutes: 10:04 passes and 10:06 is refused with 703. The key is not
// rebuilt because the month stays the same, and minutes are not part of it.
TEST(RegrasNegocio, ToleranciaDeCincoMinutosNaEmissao)
{
    TNFe n = documentoSaudavel(55);
    n.Ide.dEmi = kAgora + 4 * kMin;
    EXPECT_TRUE(validar(n).isEmpty());
    n.Ide.dEmi = kAgora + 6 * kMin;
    EXPECT_TRUE(validar(n).contains(QStringLiteral("703-")));

    TNFe c = documentoSaudavel(65);
    c.Ide.dEmi = kAgora - 6 * kMin;
    EXPECT_TRUE(validar(c).contains(QStringLiteral("704-")));
    // An offline NFC-e is sent after the sale, so the limit on late emission does not apply to it.
    // The justification is given because contingency requires one. Only the absence of 704 is
    // checked, since other rules may still add a line.
    c.Ide.tpEmis = TfscTipoEmissao::teOffLine;
    c.Ide.xJust = QStringLiteral("sem conexão com a internet");
    c.Emit.EnderEmit.UF = QStringLiteral("SP");
    EXPECT_FALSE(validar(c).contains(QStringLiteral("704-")));
}

// Breaks the same rule in two items and expects two lines that differ only in the item number. The
// count of 2 at the end excludes a repeated or a general message.
TEST(RegrasNegocio, UmaMensagemPorItemComONumeroDoItem)
{
    TNFe n = documentoSaudavel(65);
    novoItem(n);
    for (TDetCollectionItem &det : n.Det)
        det.Imposto.ICMS.CST = TfscCSTIcms::cst10;
    // Brings the products, taxes and payment up to two items, 40 in total, so the added item does
    // not bring in messages about sums.
    fecharTotais(n);
    const QStringList l = linhas(validar(n));
    EXPECT_TRUE(l.contains(QStringLiteral("766-Rejeição: NFC-e Item com CST indevido [nItem: 1]")));
    EXPECT_TRUE(l.contains(QStringLiteral("766-Rejeição: NFC-e Item com CST indevido [nItem: 2]")));
    EXPECT_EQ(l.filter(QStringLiteral("766-")).size(), 2);
}

// The positive side of rule 725, which the table tests only with a refused code. Both codes must
// pass without any message, and an empty code is refused like a wrong one.
TEST(RegrasNegocio, CFOPDaNFCe)
{
    for (const char *cfop : {"5102", "5405"}) {
        TNFe n = documentoSaudavel(65);
        item(n).Prod.CFOP = QString::fromLatin1(cfop);
        EXPECT_TRUE(validar(n).isEmpty()) << cfop;
    }
    TNFe n = documentoSaudavel(65);
    item(n).Prod.CFOP.clear();
    EXPECT_TRUE(validar(n).contains(QStringLiteral("725-")));
}

// A document with goods and a service, where PIS and COFINS of the service are checked against the
// ISSQN totals and not the ICMS totals. It must pass completely, so each sum has to be right.
TEST(RegrasNegocio, ItemDeServicoSomaNosTotaisDoISSQN)
{
    TNFe n = documentoSaudavel(55);
    TDetCollectionItem &servico = novoItem(n);
    // Two zeros are accepted here as a full NCM, although the case for 777 refuses the four digits
    // 2202.
    servico.Prod.NCM = QStringLiteral("00");
    servico.Prod.vProd = Currency(20);
    // Removes the base of 20 and the tax of 3.60 that novoItem put in, so the ICMS totals can stay
    // at the values of the first item.
    servico.Imposto.ICMS = TICMS();
    servico.Imposto.ICMS.CST = TfscCSTIcms::cst41;
    servico.Imposto.PIS.vPIS = Currency(1);
    servico.Imposto.COFINS.vCOFINS = Currency(2);
    // Goods totals as the first item alone; the service's contributions go to ISSQNtot.
    n.Total.ISSQNtot.vPIS = Currency(1);
    // Totals are set by hand because fecharTotais would add every item to ICMSTot, giving products
    // of 40 and PIS of 1.33. Here goods keep 20 and 0.33, and the service has 20, 1 and 2 of its
    // own.
    n.Total.ISSQNtot.vCOFINS = Currency(2);
    n.Total.ISSQNtot.vServ = Currency(20);
    // The document's total does include both parts, 20 of goods and 20 of service, and the payment
    // has to follow it.
    n.Total.ICMSTot.vNF = Currency(40);
    n.pag.Items(0).vPag = Currency(40);
    EXPECT_TRUE(validar(n).isEmpty()) << validar(n).toStdString();
}

// An item marked as not part of the total leaves out its product value and its ICMS, but its
// freight and discount still count. The ICMS totals remain those of the first item, and the sound
// result shows that both halves hold.
TEST(RegrasNegocio, ItemForaDoTotalSomaSoNasSomasIncondicionais)
{
    TNFe n = documentoSaudavel(55);
    TDetCollectionItem &extra = novoItem(n);
    extra.Prod.IndTot = TfscIndicadorTotal::itNaoSomaTotalNFe;
    extra.Prod.vFrete = Currency(3);
    extra.Prod.vDesc = Currency(1);
    // Empties the contributions that novoItem filled in, so the PIS and COFINS totals of the first
    // item remain right however such an item is counted.
    extra.Imposto.PIS = TPIS();
    extra.Imposto.COFINS = TCOFINS();
    n.Total.ICMSTot.vFrete = Currency(3);
    n.Total.ICMSTot.vDesc = Currency(1);
    // The product value of the first item, 20, plus the freight of 3 and less the discount of 1 of
    // the second gives 22.
    n.Total.ICMSTot.vNF = Currency(22);
    n.pag.Items(0).vPag = Currency(22);
    EXPECT_TRUE(validar(n).isEmpty()) << validar(n).toStdString();
}

// Without an explicit indicator on the item, both readings of the total are accepted: 20 with the
// relief of 2 left in, and 18 with it taken off. Any other amount is refused.
TEST(RegrasNegocio, TotalDaNotaComICMSDesonerado)
{
    TNFe n = documentoSaudavel(55);
    item(n).Imposto.ICMS.vICMSDeson = Currency(2);
    n.Total.ICMSTot.vICMSDeson = Currency(2);
    // vNF that did not subtract the exempted ICMS passes.
    EXPECT_TRUE(validar(n).isEmpty()) << validar(n).toStdString();
    n.Total.ICMSTot.vNF = Currency(18);
    n.pag.Items(0).vPag = Currency(18);
    EXPECT_TRUE(validar(n).isEmpty());
    // This is 18.01, which matches neither 20 nor 18. The payment is changed too, so it still
    // equals the total.
    n.Total.ICMSTot.vNF = Currency::fromRaw(180100);
    n.pag.Items(0).vPag = n.Total.ICMSTot.vNF;
    EXPECT_TRUE(validar(n).contains(QStringLiteral("610-")));
    // A CFOP of 3102, a purchase from abroad, lifts the check of the total. Other messages may
    // appear for this document, so only 610 is looked for.
    item(n).Prod.CFOP = QStringLiteral("3102");
    EXPECT_FALSE(validar(n).contains(QStringLiteral("610-")));
}

// With indDeduzDeson the total takes off exactly the relief of the items that deduct it.
TEST(RegrasNegocio, TotalDaNotaSegueOIndicadorDeDeducaoDaDesoneracao)
{
    struct Caso
    {
        const char *nome;
        TIndicadorEx indicador;
        Currency vNF;
        bool recusa;
    };
    // The item is worth 20 with a relief of 2. If it deducts, only 18 is right, and if it does
    // not, only 20 is. So each amount occurs once as accepted and once as refused, and a rule that
    // ignored the indicator would fail two rows.
    const Caso casos[] = {
        {"deduz e o total abate", TIndicadorEx::tieSim, Currency(18), false},
        {"deduz e o total mantém", TIndicadorEx::tieSim, Currency(20), true},
        {"não deduz e o total mantém", TIndicadorEx::tieNao, Currency(20), false},
        {"não deduz e o total abate", TIndicadorEx::tieNao, Currency(18), true},
    };
    for (const Caso &caso : casos) {
        // Adds the row's name to any failure inside the loop, since the four rows share the same
        // checks.
        SCOPED_TRACE(caso.nome);
        TNFe n = documentoSaudavel(55);
        item(n).Imposto.ICMS.vICMSDeson = Currency(2);
        item(n).Imposto.ICMS.indDeduzDeson = caso.indicador;
        // The relief total always equals the item's value, also where it is not deducted. That
        // keeps rule 795 silent and leaves vNF as the only difference.
        n.Total.ICMSTot.vICMSDeson = Currency(2);
        n.Total.ICMSTot.vNF = caso.vNF;
        n.pag.Items(0).vPag = caso.vNF;
        // Compares the presence of the message with the expected answer, so a refusal that is
        // missing and one that is not wanted both fail.
        EXPECT_EQ(validar(n).contains(QStringLiteral("610-")), caso.recusa) << validar(n).toStdString();
    }
}

TEST(RegrasNegocio, ParcelasNaDataDeEmissaoEEmOrdem)
{
    TNFe n = documentoSaudavel(55);
    TDupCollectionItem &d = n.Cobr.Dup.New();
    d.nDup = QStringLiteral("001");
    // Keeps only the whole days, which is midnight of the issue date. That is earlier than 09:59
    // as a moment, yet it must be accepted, so the rule has to compare dates without the time.
    d.dVenc = TDateTime(double(n.Ide.dEmi.days()));
    d.vDup = Currency(20);
    // The net value of 20 equals the only instalment, so rule 872 has nothing to report and the
    // date is what is tested.
    n.Cobr.Fat.vOrig = n.Cobr.Fat.vLiq = Currency(20);
    EXPECT_TRUE(validar(n).isEmpty()) << validar(n).toStdString();
}

// The CPF comes first in the list and its message 325 comes before 323. The order therefore
// follows the entries and not the codes, and the size of 3 is the heading plus one line for each
// entry.
TEST(RegrasNegocio, DownloadsNaOrdemDasEntradas)
{
    TNFe n = documentoSaudavel(55);
    n.autXML.New().CNPJCPF = kCPFInvalido;
    n.autXML.New().CNPJCPF = kCNPJInvalido;
    const QStringList l = linhas(validar(n));
    ASSERT_EQ(l.size(), 3);
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("325-")));
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("323-")));
}

} // namespace

namespace {

// Checks the step that takes the three values the rules need out of the component's settings. All
// three differ from those of configPadrao, and each comes from its own place: the emission type
// from Geral, environment and state code from WebServices.
TEST(RegrasNegocio, ValoresDaConfiguracaoDoComponente)
{
    TConfiguracoesNFe c;
    c.Geral.FormaEmissao = TfscTipoEmissao::teSCAN;
    c.WebServices.Ambiente = TfscTipoAmbiente::taProducao;
    c.WebServices.UFCodigo = 41;
    const TConfigRegrasNegocio r = ConfigRegrasNegocio(c);
    EXPECT_EQ(r.FormaEmissao, TfscTipoEmissao::teSCAN);
    EXPECT_EQ(r.Ambiente, TfscTipoAmbiente::taProducao);
    EXPECT_EQ(r.UFCodigo, 41);
}

} // namespace

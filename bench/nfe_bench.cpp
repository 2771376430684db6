// The NF-e steps at 1, 50 and 500 items (ICMS 00/20/60, PIS/COFINS, carrier, card payment): building the
// tree and writing it, signing, validating against the schema set, reading it back; the production chain
// (what the issuing does to a note: written and signed as it is made, signed again and validated as it is
// sent, its batch text and, once authorised, its processed file) with, as its reference, one RSA-2048
// signature with the same key, both on the thread's CPU time in interleaved rounds (aim: the chain within 4
// signatures); the chains that read the document back (on the signer's tree and as a text) and the schema
// validation alone, on a parsed tree.
//   build-release/bin/bench_nfe          (make bench)

#include <benchmark/benchmark.h>

#include <memory>

#include <openssl/evp.h>

#include "../tests/fiscal/nfe/nota_fiscal_fixture.h"
#include "fiscal/dfe/processed_wrappers.h"
#include "fiscal/dfe/xml_documento.h"
#include "fiscal/dfe/xml_texto.h"
#include "platform/xml/certificado_a1.h"
#include "platform/xml/schema_validator.h"
#include "razao_referencia.h"

using namespace tavil::fiscal;
using namespace tavil::testes;
using tavil::platform::Currency;

namespace {

ComponenteTeste &componente()
{
    static ComponenteTeste c(TfscModeloDF::moNFe);
    return c;
}

Currency dec(const char *texto)
{
    Currency c;
    Currency::tryParse(QString::fromLatin1(texto), &c);
    return c;
}

// The document with `itens` items, its totals and a carrier and card payment.
std::unique_ptr<TNFe> documento(int itens)
{
    auto nfe = nfe::DocumentoBase(55);
    nfe->Det.Clear();
    Currency total;
    for (int n = 0; n < itens; ++n) {
        TDetCollectionItem &d = nfe::NovoItem(*nfe);
        d.Prod.xProd = QStringLiteral("PRODUTO Nº %1 AÇÚCAR & CAFÉ").arg(n + 1);
        TICMS &i = d.Imposto.ICMS;
        i.orig = TfscOrigemMercadoria::oeNacional;
        switch (n % 3) {
        case 0:
            i.CST = TfscCSTIcms::cst00;
            i.modBC = TfscDeterminacaoBaseIcms::dbiValorOperacao;
            i.vBC = 10;
            i.pICMS = 18;
            i.vICMS = dec("1.80");
            break;
        case 1:
            i.CST = TfscCSTIcms::cst20;
            i.modBC = TfscDeterminacaoBaseIcms::dbiValorOperacao;
            i.pRedBC = dec("33.33");
            i.vBC = dec("6.67");
            i.pICMS = 18;
            i.vICMS = dec("1.20");
            break;
        default:
            i.CST = TfscCSTIcms::cst60;
            i.vBCSTRet = 10;
            i.pST = 18;
            i.vICMSSubstituto = 1;
            i.vICMSSTRet = dec("0.80");
            break;
        }
        d.Imposto.PIS.CST = TfscCstPis::pis01;
        d.Imposto.PIS.vBC = 10;
        d.Imposto.PIS.pPIS = dec("1.65");
        d.Imposto.PIS.vPIS = dec("0.17");
        d.Imposto.COFINS.CST = TfscCstCofins::cof01;
        d.Imposto.COFINS.vBC = 10;
        d.Imposto.COFINS.pCOFINS = dec("7.6");
        d.Imposto.COFINS.vCOFINS = dec("0.76");
        total += d.Prod.vProd;
    }
    TICMSTot &t = nfe->Total.ICMSTot;
    t.vProd = total;
    t.vNF = total;
    TTransp &tr = nfe->Transp;
    tr.modFrete = TfscModalidadeFrete::mfContaEmitente;
    tr.Transporta.CNPJCPF = QStringLiteral("11222333000181");
    tr.Transporta.xNome = QStringLiteral("TRANSPORTADORA TESTE LTDA");
    tr.Transporta.IE = QStringLiteral("110042490114");
    tr.Transporta.xEnder = QStringLiteral("RUA DAS CARGAS 10");
    tr.Transporta.xMun = QStringLiteral("SAO PAULO");
    tr.Transporta.UF = QStringLiteral("SP");
    nfe->pag.Clear();
    TpagCollectionItem &p = nfe->pag.New();
    p.tPag = TfscFormaPagamento::fpCartaoCredito;
    p.vPag = total;
    p.tpIntegra = TtpIntegra::tiPagIntegrado;
    p.CNPJ = QStringLiteral("01425787000104");
    p.tBand = TfscBandeiraCartao::bcMasterCard;
    p.cAut = QStringLiteral("AUT123456");
    return nfe;
}

// A note of the test component holding the document, written (and signed when asked).
std::unique_ptr<NotaFiscal> nota(const TNFe &modelo, bool assinada)
{
    auto n = std::make_unique<NotaFiscal>(componente().componente);
    n->NFe().Assign(modelo);
    n->GerarXML();
    if (assinada)
        n->Assinar();
    return n;
}

void itens(benchmark::State &state)
{
    state.counters["itens"] = double(state.range(0));
}

void BM_NFe_MontaEscreve(benchmark::State &state)
{
    const auto modelo = documento(int(state.range(0)));
    NotaFiscal n(componente().componente);
    for (auto _ : state) {
        n.NFe().Assign(*modelo);
        benchmark::DoNotOptimize(n.GerarXML());
    }
    itens(state);
}

void BM_NFe_Assina(benchmark::State &state)
{
    const auto modelo = documento(int(state.range(0)));
    auto n = nota(*modelo, false);
    const QString escrito = n->XMLOriginal();
    for (auto _ : state) {
        state.PauseTiming();
        n->setXMLOriginal(escrito);
        state.ResumeTiming();
        n->Assinar();
        benchmark::DoNotOptimize(n->XMLAssinado());
    }
    itens(state);
}

void BM_NFe_Valida(benchmark::State &state)
{
    const auto modelo = documento(int(state.range(0)));
    auto n = nota(*modelo, true);
    for (auto _ : state)
        n->Validar();
    itens(state);
}

void BM_NFe_Le(benchmark::State &state)
{
    const auto modelo = documento(int(state.range(0)));
    const QString assinado = nota(*modelo, true)->XMLAssinado();
    NotaFiscal n(componente().componente);
    for (auto _ : state) {
        n.LerXML(assinado);
        benchmark::DoNotOptimize(n.NFe().Det.Count());
    }
    if (n.NFe().Det.Count() != state.range(0))
        state.SkipWithError("itens lidos diferem dos escritos");
    itens(state);
}

// Reading the signed note on the tree its signing made, as the chain reads it: the note is written once;
// each turn (outside the timing) signs it again, which makes the tree anew, and a fresh note reads it.
void BM_NFe_LeArvore(benchmark::State &state)
{
    const auto modelo = documento(int(state.range(0)));
    auto assinada = nota(*modelo, false);
    const QString escrito = assinada->XMLOriginal();
    int lidos = -1;
    for (auto _ : state) {
        state.PauseTiming();
        assinada->setXMLOriginal(escrito);
        assinada->Assinar();
        auto lida = std::make_unique<NotaFiscal>(componente().componente);
        state.ResumeTiming();
        lida->LerXMLAssinado(*assinada);
        lidos = lida->NFe().Det.Count();
        benchmark::DoNotOptimize(lidos);
        state.PauseTiming();
        lida.reset();
        state.ResumeTiming();
    }
    if (lidos != state.range(0))
        state.SkipWithError("itens lidos diferem dos escritos");
    itens(state);
}

// Tree to signed, validated and read back; `naArvore`: the reader takes the tree signing made of the
// signed text, otherwise it reads the text as a text (a file, an answer of the authority).
void cadeia(benchmark::State &state, bool naArvore)
{
    componente(); // the test certificate is made before the timed loop
    const auto modelo = documento(int(state.range(0)));
    for (auto _ : state) {
        NotaFiscal n(componente().componente);
        n.NFe().Assign(*modelo);
        n.GerarXML();
        n.Assinar();
        n.Validar();
        NotaFiscal lida(componente().componente);
        if (naArvore)
            lida.LerXMLAssinado(n);
        else
            lida.LerXML(n.XMLAssinado());
        benchmark::DoNotOptimize(lida.NFe().Det.Count());
    }
    itens(state);
}

void BM_NFe_Cadeia(benchmark::State &state)
{
    cadeia(state, true);
}

void BM_NFe_CadeiaTexto(benchmark::State &state)
{
    cadeia(state, false);
}

// One RSA-2048 signature (PKCS#1 v1.5, SHA-1) with the test certificate's key of a text the size of a
// SignedInfo, as `openssl speed rsa2048` measures it; false when the key does not sign.
class AssinaturaRSA
{
public:
    AssinaturaRSA()
        : m_certificado(tavil::platform::CertificadoA1::CarregaPFX(componente().certificado.arquivoPFX,
                                                                   componente().certificado.senha)),
          m_texto(600, 'x')
    {
    }
    bool operator()()
    {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        size_t tamanho = sizeof m_assinatura;
        const bool ok = EVP_DigestSignInit(md.get(), nullptr, EVP_sha1(), nullptr,
                                           m_certificado.chavePrivada().get()) == 1 &&
                        EVP_DigestSign(md.get(), m_assinatura, &tamanho,
                                       reinterpret_cast<const unsigned char *>(m_texto.data()),
                                       size_t(m_texto.size())) == 1;
        benchmark::DoNotOptimize(m_assinatura);
        return ok;
    }

private:
    tavil::platform::CertificadoA1 m_certificado;
    QByteArray m_texto;
    unsigned char m_assinatura[512];
};

// The reference alone.
void BM_Referencia_RSA2048(benchmark::State &state)
{
    AssinaturaRSA assina;
    for (auto _ : state) {
        if (!assina()) {
            state.SkipWithError("a chave de teste não assina");
            break;
        }
    }
}

// What the issuing does to a note, in its order: the note made in the component's list, written and signed
// (as the issuing builds the document), signed again (kept: its text is unchanged) and validated (the
// send), its batch text, and the processed file joining the signed bytes and the authority's protocol.
void cadeiaProducao(const TNFe &modelo)
{
    TNotasFiscais notas(componente().componente);
    NotaFiscal &nota = notas.Add();
    nota.NFe().Assign(modelo);
    nota.GerarXML();
    nota.Assinar();
    notas.Assinar();
    notas.Validar();
    benchmark::DoNotOptimize(notas.TextoDoLote(QStringLiteral("http://www.portalfiscal.inf.br/nfe"),
                                               QStringLiteral("4.00"), QStringLiteral("1"),
                                               QStringLiteral("<indSinc>1</indSinc>")));
    TProcNFe dados;
    dados.Versao = QStringLiteral("4.00");
    const QString protocolo = ProtocoloAutorizado(nota);
    QStringList alertas;
    if (!nota.JuntaProtocolo(dados, protocolo, alertas))
        throw std::runtime_error("nfeProc não gerado");
    benchmark::DoNotOptimize(nota.XMLOriginal());
}

void BM_NFe_CadeiaProducao(benchmark::State &state)
{
    const auto modelo = documento(int(state.range(0)));
    AssinaturaRSA assina;
    try {
        for (auto _ : state)
            cadeiaProducao(*modelo);
        // the figure against the reference: 7 rounds of chains and signatures on the thread's CPU time
        const int vezes = state.range(0) >= 500 ? 1 : 5;
        const tavil::bench::Razao r = tavil::bench::MedeIntercalado(
            7, vezes, 40, [&] { cadeiaProducao(*modelo); }, [&] { assina(); });
        tavil::bench::AnotaRazao("Cadeia de produção da NF-e, " + std::to_string(state.range(0)) + " itens",
                                 r, "assinatura RSA-2048", "≤ 4 assinaturas");
        state.counters["assinaturas_por_cadeia"] = r.razao;
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
    }
    itens(state);
}

// The schema validation alone: the signed document's tree (parsed once, outside the loop) against the
// compiled schema set, as the note's validation hands it over.
void BM_NFe_ValidaSchema(benchmark::State &state)
{
    const auto modelo = documento(int(state.range(0)));
    const XmlDocPtr arvore = LeXmlSeguro(nota(*modelo, true)->XMLAssinado());
    const QString schema = componente().componente.GerarNomeArqSchema(TLayOut::LayNfeAutorizacao, 4.00);
    QString mensagem;
    for (auto _ : state) {
        if (!tavil::platform::ValidaSchemaDoc(arvore.get(), schema, mensagem)) {
            state.SkipWithError(qPrintable(mensagem));
            break;
        }
    }
    itens(state);
}

void tamanhos(benchmark::internal::Benchmark *b)
{
    b->Arg(1)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_NFe_MontaEscreve)->Apply(tamanhos);
BENCHMARK(BM_NFe_Assina)->Apply(tamanhos);
BENCHMARK(BM_NFe_Valida)->Apply(tamanhos);
BENCHMARK(BM_NFe_Le)->Apply(tamanhos);
BENCHMARK(BM_NFe_LeArvore)->Apply(tamanhos);
BENCHMARK(BM_NFe_CadeiaProducao)->Apply(tamanhos);
BENCHMARK(BM_NFe_Cadeia)->Apply(tamanhos);
BENCHMARK(BM_NFe_CadeiaTexto)->Apply(tamanhos);
BENCHMARK(BM_NFe_ValidaSchema)->Apply(tamanhos);
BENCHMARK(BM_Referencia_RSA2048)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tavil::bench::ImprimeRazoes();
    return 0;
}

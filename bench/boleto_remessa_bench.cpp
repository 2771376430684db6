// A remittance of 10,000 titles built in memory (GerarRemessaStream), CNAB 400 and CNAB 240, through a
// layout that writes its details from field tables, and through the Banestes CNAB 240 layout (the FEBRABAN
// frame and the bank's profile) written and read back field by field with the fixed-width fitter, beside
// plain code writing the same records (file and batch headers, segments P, Q, R and S per title, trailers)
// into a byte buffer and reading every segment P back (goal: at most 20 times the plain code). The plain
// code's file is checked to be the remittance's, byte for byte, before anything is timed.
//   build-release/bin/bench_boleto_remessa          (make bench)

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <QBuffer>

#include "../tests/backoffice/finance/boleto/banco_teste.h"
#include "backoffice/finance/banks/registro_fixo.h"
#include "backoffice/finance/boleto/engine/fontes_registro.h"
#include "backoffice/finance/boleto/engine/layouts/banco_banestes.h"
#include "platform/core/cp1252.h"
#include "razao_referencia.h"

using namespace tavil::backoffice::boleto;
using namespace tavil::backoffice::boleto::teste;

namespace {

// Times the writing of remittance files in two ways. In one, GerarRemessaStream goes through
// TBancoBench, whose overrides turn the field tables below into fixed-width lines. In the other,
// the Banestes layout runs beside remessaSimples, which places the same columns by hand, and both
// sides read their segments P back. Both start from one TFscBoleto: banestesDe fills it, and
// titulosSimples and agoraSimples copy values out of it. The literals in banestesDe,
// titulosSimples and remessaSimples must therefore agree, or the comparison of bytes stops the
// benchmark before its timed loop.
TValorCampo nossoNumero(const TContextoRegistro &c)
{
    return c.Titulo->NossoNumero();
}

// Each row gives the first column (counted from 1), the width, the type, then a literal or format
// and the function that supplies the value. The rows leave no gap: 1 + 1 = 2, 2 + 7 = 9, and so on
// to 395 + 6 = 401, one past the 400 columns asked of MontaRegistro. A changed width moves every
// later position.
const TCampoRegistro Detalhe400[] = {
    {1, 1, TTipoCampo::Numero, u"1"},
    {2, 7, TTipoCampo::Numero, nullptr, nossoNumero},
    {9, 10, TTipoCampo::Texto, nullptr, fontes::numeroDocumento},
    {19, 6, TTipoCampo::Data, u"ddmmyy", fontes::vencimento},
    {25, 13, TTipoCampo::Valor, nullptr, fontes::valorDocumento},
    {38, 40, TTipoCampo::Texto, nullptr, fontes::nomeSacado},
    {78, 317, TTipoCampo::Texto},
    {395, 6, TTipoCampo::Numero, nullptr, fontes::sequencia},
};

// The same rule for 240 columns: the last row starts at 89 and is 152 wide, so it ends at 240.
const TCampoRegistro Segmento240[] = {
    {1, 8, TTipoCampo::Numero, u"99900013"},
    {9, 7, TTipoCampo::Numero, nullptr, nossoNumero},
    {16, 10, TTipoCampo::Texto, nullptr, fontes::numeroDocumento},
    {26, 8, TTipoCampo::Data, u"ddmmyyyy", fontes::vencimento},
    {34, 15, TTipoCampo::Valor, nullptr, fontes::valorDocumento},
    {49, 40, TTipoCampo::Texto, nullptr, fontes::nomeSacado},
    {89, 152, TTipoCampo::Texto},
};

class TBancoBench : public TBancoTeste
{
public:
    using TBancoTeste::TBancoTeste;
    void GerarRegistroTransacao400(TFscTitulo &titulo, QStringList &remessa) override
    {
        // The line's number is the size of the list before the append, plus one: with one line
        // already there, this record gets 2.
        TContextoRegistro c{this, &titulo, 0, int(remessa.size()) + 1, Agora(), &remessa};
        remessa.append(MontaRegistro(Detalhe400, c, 400));
    }
    QString GerarRegistroTransacao240(TFscTitulo &titulo) override
    {
        // The line number is left at 0, since Segmento240 has no sequence field.
        TContextoRegistro c{this, &titulo, 0, 0, Agora(), nullptr};
        const QString s = MontaRegistro(Segmento240, c, 240);
        // One title yields three lines, so the batch's record count rises by 3 while the count of
        // titles rises by 1. This 3 must match the copies of s returned below, which are parted by
        // line breaks with none after the last.
        fpQtdRegsLote += 3;
        ++fpQtdRegsCobranca;
        fpVlrRegsCobranca += titulo.ValorDocumento().toDouble();
        return s + QStringLiteral("\r\n") + s + QStringLiteral("\r\n") + s;
    }
};

std::unique_ptr<TFscBoleto> remessaDe(int titulos, TFscLayoutRemessa layout)
{
    auto boleto = BoletoTeste(QStringLiteral("/tmp"));
    RegistraLayoutBanco(CobrancaTeste, [](TFscBanco *dono) -> std::unique_ptr<TFscBancoClass> {
        return std::make_unique<TBancoBench>(dono);
    });
    // Going through cobNenhum makes the next call a change of type even if BoletoTeste had already
    // chosen CobrancaTeste. The factory has to be registered before that call.
    boleto->Banco().SetTipoCobranca(TFscTipoCobranca::cobNenhum);
    boleto->Banco().SetTipoCobranca(CobrancaTeste);
    boleto->LayoutRemessa = layout;
    boleto->NomeArqRemessa = QStringLiteral("bench.rem");
    for (int i = 0; i < titulos; ++i) {
        TFscTitulo &t = NovoTitulo(*boleto, QStringLiteral("DOC-%1").arg(i));
        t.Sacado.NomeSacado = QStringLiteral("Cliente número %1 da Associação").arg(i);
    }
    return boleto;
}

void BM_GerarRemessaStream(benchmark::State &state)
{
    // The second argument picks the layout: 0 gives CNAB 400, anything else CNAB 240. The
    // remittance is built once and written anew in each pass.
    auto boleto =
        remessaDe(int(state.range(0)), state.range(1) ? TFscLayoutRemessa::c240 : TFscLayoutRemessa::c400);
    for (auto _ : state) {
        // A new buffer in each pass starts empty, so its growth is part of this time, unlike in
        // the Banestes benchmark.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        boleto->GerarRemessaStream(1, buffer);
        benchmark::DoNotOptimize(buffer.data().size());
    }
    // An item is a title and not a line, so the two layouts can be compared although CNAB 240
    // writes three lines for each title.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GerarRemessaStream)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);

std::unique_ptr<TFscBoleto> banestesDe(int titulos)
{
    RegistraLayoutBanestes();
    auto boleto = std::make_unique<TFscBoleto>();
    // The file header holds the time to the second and agoraSimples reads it only once, so the
    // comparison of bytes needs a clock that gives the same moment at every call.
    boleto->Relogio = Relogio;
    boleto->Banco().SetTipoCobranca(TFscTipoCobranca::cobBanestes);
    TFscCedente &c = boleto->Cedente();
    c.Nome = QStringLiteral("Loja Modelo Ltda");
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("123"));
    c.SetConta(QStringLiteral("12345678"));
    c.ContaDigito = QStringLiteral("9");
    boleto->LayoutRemessa = TFscLayoutRemessa::c240;
    for (int i = 0; i < titulos; ++i) {
        TFscTitulo &t = NovoTitulo(*boleto, QStringLiteral("NF-%1").arg(i, 6, 10, QLatin1Char('0')));
        t.SetCarteira(QStringLiteral("11"));
        // Five digits for up to 90,000 titles (10000, 10001 and so on), which fit the eight
        // columns the reference leaves in front of the check digits.
        t.SetNossoNumero(QString::number(10000 + i));
        t.Sacado.NomeSacado = QStringLiteral("Cliente número %1 da Associação").arg(i);
        t.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
        t.Sacado.CEP = QStringLiteral("29000000");
        t.Mensagem = {QStringLiteral("Linha um"), QStringLiteral("Linha dois")};
    }
    return boleto;
}

// The plain reference: the same titles as plain values, their records written by hand into one buffer (the
// nosso número's two check digits worked out here, as the layout works them out).
struct TituloSimples
{
    // The name and the document are held as CP1252, one byte for each character, so a length in
    // bytes is a length in columns. In UTF-8 the "ú" of "número" would take two bytes and push the
    // rest of the name one column to the right.
    std::string documento, nossoNumero, nome, cpf, cep, mensagem1, mensagem2;
    long long centavos;
    int dia, mes, ano;
};

// The file's date and time, read once from the remittance's clock.
struct AgoraSimples
{
    int dia, mes, ano, hora, minuto, segundo;
};

AgoraSimples agoraSimples(const TFscBoleto &boleto)
{
    const QDateTime agora = boleto.Agora().toDateTime();
    return {agora.date().day(),  agora.date().month(),  agora.date().year(),
            agora.time().hour(), agora.time().minute(), agora.time().second()};
}

std::vector<TituloSimples> titulosSimples(const TFscBoleto &boleto)
{
    std::vector<TituloSimples> r;
    for (const auto &t : boleto.ListadeBoletos()) {
        const QDate v = t->Vencimento().date();
        r.push_back(
            {tavil::platform::toCp1252(t->NumeroDocumento).toStdString(), t->NossoNumero().toStdString(),
             tavil::platform::toCp1252(t->Sacado.NomeSacado).toStdString(), "12345678909", "29000000",
             "Linha um", "Linha dois", t->ValorDocumento().raw() / (tavil::platform::Currency::Scale / 100),
             v.day(), v.month(), v.year()});
    }
    return r;
}

// Modulo 11 with the weights 2 to 13 from the right, remainders 0 and 1 giving 0.
int digitoSimples(const char *d, size_t n)
{
    // For "10000" only the 1 counts, with weight 6: the remainder is 6 and the digit 11 - 6 = 5.
    int soma = 0, peso = 2;
    for (size_t i = n; i-- > 0;) {
        soma += (d[i] - '0') * peso;
        // The weights start over at the thirteenth digit from the right.
        peso = peso == 13 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto <= 1 ? 0 : 11 - resto;
}

// One line of the file, written in place at the end of the shared string. The constructor adds 240
// blanks, the chained calls overwrite columns counted from 1, and the destructor adds the line
// break. It is used as a temporary, so the break comes at the semicolon, after the last field; two
// records alive at once on one string would mix their lines.
class RegistroSimples
{
public:
    explicit RegistroSimples(std::string &saida) : m_saida(saida)
    {
        // Taken before the blanks are added, and kept as an index because a pointer would be lost
        // when the string moves to a larger block.
        m_inicio = saida.size();
        saida.append(240, ' ');
    }
    ~RegistroSimples() { m_saida.append("\r\n"); }
    RegistroSimples &num(int pos, int tam, long long v)
    {
        // Digits are written from the right, so 21 in three columns becomes 021 and 0 fills the
        // field with zeros. Digits beyond the width are dropped at the left without notice, and v
        // must not be negative.
        char *d = &m_saida[m_inicio + size_t(pos) - 1];
        for (int i = tam - 1; i >= 0; --i, v /= 10)
            d[i] = char('0' + v % 10);
        return *this;
    }
    RegistroSimples &txt(int pos, int tam, const std::string &v)
    {
        // Longer text is cut at the width; shorter text leaves the constructor's blanks after it.
        std::memcpy(&m_saida[m_inicio + size_t(pos) - 1], v.data(), std::min<size_t>(v.size(), size_t(tam)));
        return *this;
    }
    RegistroSimples &data(int pos, int dia, int mes, int ano)
    {
        // Eight columns as day, month and year: 5 March 2024 gives 05032024.
        return num(pos, 2, dia).num(pos + 2, 2, mes).num(pos + 4, 4, ano);
    }
    // The number with zeros in front to `tam - 2` columns, then its two check digits.
    RegistroSimples &nossoNumero(int pos, int tam, const std::string &v)
    {
        // "10000" in ten columns becomes 0001000055: three zeros, the number, then the digits 5
        // and 5.
        char *d = &m_saida[m_inicio + size_t(pos) - 1];
        const size_t n = std::min(v.size(), size_t(tam - 2));
        std::memset(d, '0', size_t(tam - 2) - n);
        std::memcpy(d + (size_t(tam - 2) - n), v.data(), n);
        const size_t inicio = size_t(tam - 2) - n;
        d[tam - 2] = char('0' + digitoSimples(d + inicio, n));
        // The second digit is worked out over the number and the first digit, hence n + 1, so the
        // first must already be in place. For "100005" the sum is 5 x 2 + 1 x 7 = 17, the
        // remainder 6 and the digit 5.
        d[tam - 1] = char('0' + digitoSimples(d + inicio, n + 1));
        return *this;
    }

private:
    std::string &m_saida;
    size_t m_inicio;
};

void remessaSimples(const std::vector<TituloSimples> &titulos, const AgoraSimples &agora, std::string &s)
{
    s.clear();
    RegistroSimples(s)
        .num(1, 3, 21)
        .num(4, 4, 0)
        .num(8, 1, 0)
        .num(18, 1, 2)
        .num(19, 14, 11222333000181)
        .num(53, 5, 0)
        .num(59, 12, 12345678)
        .num(71, 2, 0)
        .txt(73, 30, "Loja Modelo Ltda")
        .txt(103, 30, "BANESTES")
        .num(143, 1, 1)
        .data(144, agora.dia, agora.mes, agora.ano)
        .num(152, 2, agora.hora)
        .num(154, 2, agora.minuto)
        .num(156, 2, agora.segundo)
        .num(158, 6, 1)
        .num(164, 3, 40)
        .num(167, 5, 0)
        .txt(172, 7, "REMESSA");
    // The CNPJ takes 15 columns here against 14 in the file header, so the fields after it stand
    // one column further on: 54, 60, 72 and 74 instead of 53, 59, 71 and 73.
    RegistroSimples(s)
        .num(1, 3, 21)
        .num(4, 4, 1)
        .num(8, 1, 1)
        .txt(9, 1, "R")
        .num(10, 2, 1)
        .num(14, 3, 40)
        .num(18, 1, 2)
        .num(19, 15, 11222333000181)
        .num(54, 5, 0)
        .num(60, 12, 12345678)
        .num(72, 1, 0)
        .txt(74, 30, "Loja Modelo Ltda")
        .num(184, 8, 1)
        .data(192, agora.dia, agora.mes, agora.ano)
        .num(200, 8, 0);
    // The sequence runs through all the segments of the batch and does not start again with each
    // title: the first title has 1 to 4, the second 5 to 8.
    long long sequencia = 0, total = 0;
    for (const TituloSimples &t : titulos) {
        total += t.centavos;
        // The document at 63, the due date at 78 and the amount at 86 are the columns both readers
        // take back, so a move here must be made in them too.
        RegistroSimples(s)
            .num(1, 3, 21)
            .num(4, 4, 1)
            .num(8, 1, 3)
            .num(9, 5, ++sequencia)
            .txt(14, 1, "P")
            .num(16, 2, 1)
            .num(18, 5, 0)
            .num(24, 12, 12345678)
            .num(36, 1, 0)
            .nossoNumero(38, 10, t.nossoNumero)
            .num(58, 1, 1)
            .num(59, 1, 1)
            .num(61, 1, 2)
            .num(62, 1, 2)
            .txt(63, 15, t.documento)
            .data(78, t.dia, t.mes, t.ano)
            .num(86, 15, t.centavos)
            .num(101, 5, 0)
            .num(106, 1, 0)
            .num(107, 2, 2)
            .txt(109, 1, "N")
            .num(110, 8, 0)
            .num(119, 8, 0)
            .num(127, 15, 0)
            .num(142, 1, 0)
            .num(143, 8, 0)
            .num(151, 15, 0)
            .num(166, 15, 0)
            .num(181, 15, 0)
            .num(221, 1, 0)
            .num(222, 2, 0)
            .num(224, 4, 2000)
            .num(228, 2, 9)
            .num(230, 10, 0);
        // The CPF goes in as a number, so its 11 digits get four zeros in front in the 15 columns.
        RegistroSimples(s)
            .num(1, 3, 21)
            .num(4, 4, 1)
            .num(8, 1, 3)
            .num(9, 5, ++sequencia)
            .txt(14, 1, "Q")
            .num(16, 2, 1)
            .num(18, 1, 1)
            .num(19, 15, 12345678909)
            .txt(34, 40, t.nome)
            .txt(129, 8, t.cep)
            .num(154, 1, 1)
            .num(155, 15, 0)
            .num(210, 3, 0)
            .num(219, 4, 0);
        RegistroSimples(s)
            .num(1, 3, 21)
            .num(4, 4, 1)
            .num(8, 1, 3)
            .num(9, 5, ++sequencia)
            .txt(14, 1, "R")
            .num(16, 2, 1)
            .num(18, 1, 0)
            .num(19, 8, 0)
            .num(27, 15, 0)
            .num(42, 1, 0)
            .num(43, 8, 0)
            .num(51, 15, 0)
            .num(66, 1, 1)
            .num(67, 8, 0)
            .num(75, 15, 0)
            .txt(100, 40, t.mensagem1)
            .txt(140, 40, t.mensagem2)
            .num(200, 8, 0)
            .num(208, 3, 0)
            .num(211, 5, 0)
            .num(217, 12, 0)
            .num(229, 3, 0);
        RegistroSimples(s)
            .num(1, 3, 21)
            .num(4, 4, 1)
            .num(8, 1, 3)
            .num(9, 5, ++sequencia)
            .txt(14, 1, "S")
            .num(16, 2, 1)
            .num(18, 1, 3)
            .txt(19, 40, t.mensagem1)
            .txt(59, 40, t.mensagem2);
    }
    // The record count adds the batch header and this trailer to the segments: 10,000 titles give
    // 40,000 + 2 = 40002. The amount is the sum in centavos.
    RegistroSimples(s)
        .num(1, 3, 21)
        .num(4, 4, 1)
        .num(8, 1, 5)
        .num(18, 6, sequencia + 2)
        .num(24, 6, (long long)titulos.size())
        .num(30, 17, total)
        .num(47, 81, 0); // the other kinds of collection: none
    RegistroSimples(s).num(1, 3, 21).num(4, 4, 9999).num(8, 1, 9).num(18, 18, 0);
}

// Every segment P of the buffer: its document, due date and amount.
long long segmentosPSimples(const std::string &s, int &lidos)
{
    long long total = 0;
    lidos = 0;
    // A line takes 242 bytes with its line break. Indexes count from 0 here, so column 14 is l[13]
    // and the amount in columns 86 to 100 is l[85] to l[99].
    for (size_t i = 0; i + 240 <= s.size(); i += 242) {
        const char *l = s.data() + i;
        // Column 14 is blank or a digit in the headers and trailers, so this test alone leaves
        // only segments P.
        if (l[13] != 'P')
            continue;
        benchmark::DoNotOptimize(std::string(l + 62, 15));
        benchmark::DoNotOptimize(std::string(l + 77, 8));
        long long v = 0;
        for (int k = 85; k < 100; ++k)
            v = v * 10 + (l[k] - '0');
        total += v;
        ++lidos;
    }
    return total;
}

// Written, then every segment P read back: its document, due date and amount.
void BM_Banestes240EscritaELida(benchmark::State &state)
{
    using namespace tavil::backoffice::bankfiles;
    auto boleto = banestesDe(int(state.range(0)));
    // the bytes written into the room the last run left, as the reference's buffer is (a file written by
    // the remittance grows on disk, never copied to a larger block)
    QByteArray bytes;
    const auto escreveELe = [&] {
        bytes.resize(0);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        boleto->GerarRemessaStream(1, buffer);
        tavil::platform::Currency total;
        int lidos = 0;
        // read as a return is read: the whole file decoded, then line by line
        const QString texto = tavil::platform::fromCp1252(buffer.data());
        for (QStringView linha : QStringView(texto).tokenize(u'\n')) {
            // Splitting at the line feed leaves the carriage return at the end of each line; it
            // goes so that the line has its 240 columns again.
            if (linha.endsWith(u'\r'))
                linha.chop(1);
            if (LeCampo(linha, {14, 1}) != u"P")
                continue;
            benchmark::DoNotOptimize(LeCampo(linha, {63, 15}));
            benchmark::DoNotOptimize(LeCampo(linha, {78, 8}));
            // An amount that cannot be read adds nothing to the total, but its line still counts
            // in lidos.
            total += LeCentavos(linha, {86, 15}).value_or(tavil::platform::Currency());
            ++lidos;
        }
        benchmark::DoNotOptimize(total);
        return lidos;
    };
    const std::vector<TituloSimples> simples = titulosSimples(*boleto);
    const AgoraSimples agora = agoraSimples(*boleto);
    std::string bufferSimples;
    // The counterpart of escreveELe with the same result, the number of segments P read. The plain
    // values are copied out above, so only writing and reading are compared.
    const auto simplesEscreveELe = [&] {
        remessaSimples(simples, agora, bufferSimples);
        int lidos = 0;
        benchmark::DoNotOptimize(segmentosPSimples(bufferSimples, lidos));
        return lidos;
    };
    if (simplesEscreveELe() != state.range(0)) {
        state.SkipWithError("segmentos P da referência não conferem");
        return;
    }
    // the reference does the same work: the file it writes is the remittance's, byte for byte
    escreveELe();
    if (bytes != QByteArray::fromStdString(bufferSimples)) {
        qsizetype i = 0;
        while (i < bytes.size() && i < qsizetype(bufferSimples.size()) &&
               bytes[i] == bufferSimples[size_t(i)])
            ++i;
        std::fprintf(stderr, "referência difere na linha %lld, coluna %lld\n", (long long)(i / 242 + 1),
                     (long long)(i % 242 + 1));
        // i / 242 * 242 goes back to the start of that line, and the precision of 242 stops the
        // print at its end.
        std::fprintf(stderr, "remessa:    %.242s\nreferência: %.242s\n", bytes.constData() + i / 242 * 242,
                     bufferSimples.c_str() + i / 242 * 242);
        state.SkipWithError("a referência não escreve os mesmos bytes da remessa");
        return;
    }
    for (auto _ : state) {
        if (escreveELe() != state.range(0))
            state.SkipWithError("segmentos P lidos de volta não conferem");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The ratio comes from a measurement of its own after the loop, running both sides; the loop
    // above times the remittance alone.
    const tavil::bench::Razao r = tavil::bench::MedeIntercalado(5, 1, 10, escreveELe, simplesEscreveELe);
    tavil::bench::AnotaRazao("CNAB 240 do Banestes (10 mil títulos, P/Q/R/S) escrito e lido de volta", r,
                             "código simples que escreve e lê os mesmos registros", "≤ 20");
}
// With four segments for each title the sequence reaches 40,000 here. Its five columns in the
// reference hold at most 24,999 titles.
BENCHMARK(BM_Banestes240EscritaELida)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return tavil::bench::RodaBenchmarksEImprimeRazoes(argc, argv);
}

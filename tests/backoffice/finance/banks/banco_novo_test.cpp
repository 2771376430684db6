// A bank added by its file alone (bancos/999_banco_teste.cpp, beside this test): with nothing else changed,
// the remittance writers write its wallet's file, the return reader reads its file, the boleto's digits are
// computed by the rules it names and the printed boleto takes its name and logo. And the table keeps one
// file per code; a wallet goes only to a path of its own bank's file.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "backoffice/finance/bankfiles/cnab/layout_remessa.h"
#include "backoffice/finance/bankfiles/remittance/transmissao_boleto.h"
#include "backoffice/finance/banks/febraban240.h"
#include "backoffice/finance/banks/tabela_bancos.h"
#include "backoffice/finance/boleto/digits/boleto_campos.h"
#include "backoffice/finance/boleto/printing/relatorio_boleto.h"
#include "backoffice/finance/receivables/retorno/retorno_bancario.h"
#include "platform/core/format.h"
#include "remessa_fixture.h"

namespace tavil::test {

using namespace backoffice::bankfiles;
using namespace backoffice::retorno;
using namespace tavil::test::remessa;
using namespace Qt::StringLiterals;
namespace boleto = backoffice::boleto;

namespace {

const TDatasRemessa kDatas{kDataServidor, kHoraServidor, QDate(2026, 12, 30)};

TCarteiraRemessa carteiraTeste()
{
    TCarteiraRemessa w = carteira("999");
    w.Convenio = u"7654321"_s;
    return w;
}

// A standard CNAB 240 record whose named fields hold the given values (the rest its literal, blanks or
// zeros).
QString Registro240(TRegistroFixo r, TRegistro240 corpo, const std::map<TDado240, QString> &valores)
{
    CorpoPadrao240(r, corpo, {}, [&](const TCampoPadrao240 &campo) {
        const auto v = valores.find(campo.Dado);
        if (v == valores.end())
            return Vazio240(campo);
        return campo.Tipo == TTipoFixo::Texto ? L(v->second, campo.Tamanho) : Z(v->second, campo.Tamanho);
    });
    return r.linha();
}

// The modulo-11 check digit of a bar code (weights 2 to 9 from the right; 0, 10 and 11 give 1).
QChar DigitoCodigoBarras(const QString &semDigito)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = semDigito.size() - 1; i >= 0; --i) {
        soma += semDigito.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int d = 11 - soma % 11;
    return QChar(u'0' + (d == 0 || d >= 10 ? 1 : d));
}

// The modulo-10 digit (weights 2 and 1 from the right, the digits of each product summed; 10 gives 0).
QChar DigitoModulo10(const QString &numero)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        const int p = numero.at(i).digitValue() * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    const int d = 10 - soma % 10;
    return QChar(u'0' + (d == 10 ? 0 : d));
}

} // namespace

TEST(BancoNovo, TheBanksFileAloneRegistersItsRows)
{
    const TBanco *banco = Banco(u"999"_s);
    ASSERT_NE(banco, nullptr);
    EXPECT_EQ(QString::fromUtf16(banco->Codigo), u"999"_s);
    bool listado = false;
    for (const TBanco *b : Bancos())
        listado = listado || b == banco;
    EXPECT_TRUE(listado);
    // the banks of the program stay beside it
    for (const char16_t *codigo : {u"001", u"104", u"341", u"748", u"756"})
        EXPECT_NE(Banco(QString::fromUtf16(codigo)), nullptr) << QString::fromUtf16(codigo).toStdString();
}

TEST(BancoNovo, ItsWalletsRemittanceIsWrittenByItsProfile)
{
    const TCarteiraRemessa w = carteiraTeste();
    const TEmitenteRemessa loja = emitente();
    std::unique_ptr<TLayoutRemessa> layout = LayoutRemessa(w, loja, kDatas, {}, false);
    ASSERT_NE(layout, nullptr);
    EXPECT_FALSE(EhCaminhoComponente(w));
    EXPECT_EQ(layout->largura(), 240);
    EXPECT_EQ(layout->pasta(), u"TESTE"_s);
    EXPECT_EQ(layout->nomeArquivo([](const QString &) { return false; }), u"311226.TXT"_s);

    QStringList linhas = layout->abre();
    TTituloRemessa t = titulo();
    linhas << layout->titulo(t, sacado());
    EXPECT_EQ(layout->acao(), TAcaoTitulo::Entrada);
    linhas << layout->fecha();
    ASSERT_GE(linhas.size(), 6);
    for (const QString &l : linhas) {
        ASSERT_EQ(l.size(), 240) << l.toStdString();
        EXPECT_EQ(l.left(3), u"999"_s);
    }
    const QString &cabecalho = linhas.first();
    EXPECT_EQ(LeCampo(cabecalho, {103, 30}), L(u"BANCO TESTE"_s, 30));
    EXPECT_EQ(LeCampo(cabecalho, {164, 3}), u"089"_s);
    EXPECT_EQ(LeCampo(cabecalho, {33, 20}), Z(u"7654321"_s, 20)); // its agreement, twenty digits
    EXPECT_EQ(LeCampo(linhas[1], {14, 3}), u"045"_s);
    // segment P: the title's bank number left-aligned with zeros on the right, its value
    const QString p = linhas[2];
    EXPECT_EQ(LeCampo(p, {14, 1}), u"P"_s);
    EXPECT_EQ(LeCampo(p, {38, 20}), u"241000013"_s + QString(11, u'0'));
    EXPECT_EQ(LeCampo(p, {86, 15}), Z(u"15000"_s, 15));
    EXPECT_EQ(LeCampo(linhas.last(), {8, 1}), u"9"_s);
    EXPECT_EQ(layout->auditorias(w.Nome, u"/x/311226.TXT"_s),
              (QStringList{w.Nome + u"=/x/311226.TXT"_s, u"/x/311226.TXT"_s}));
}

TEST(BancoNovo, ItsReturnIsReadByItsRow)
{
    const QString banco = u"999"_s;
    QStringList linhas{Registro240(Moldura240(banco, u"0000"_s, u"0"_s), TRegistro240::HeaderArquivo,
                                   {{TDado240::NomeBanco, u"BANCO TESTE"_s},
                                    {TDado240::CodigoArquivo, u"2"_s},
                                    {TDado240::Agora, u"06032025"_s}}),
                       Registro240(MolduraHeaderLote240(banco), TRegistro240::HeaderLote, {})};
    linhas << Registro240(MolduraSegmento240(banco, u"00001"_s, u"T"_s, u"06"_s), TRegistro240::SegmentoT,
                          {{TDado240::NossoNumero, u"00241000013"_s}, {TDado240::SeuNumero, u"000123/01"_s}})
           << Registro240(MolduraSegmento240(banco, u"00002"_s, u"U"_s, u"06"_s), TRegistro240::SegmentoU,
                          {{TDado240::ValorPago, u"15050"_s},
                           {TDado240::ValorLiquido, u"15000"_s},
                           {TDado240::DataOcorrencia, u"05032025"_s}})
           << Registro240(Moldura240(banco, u"0001"_s, u"5"_s), TRegistro240::TrailerLote, {})
           << Registro240(Moldura240(banco, u"9999"_s, u"9"_s), TRegistro240::TrailerArquivo, {});
    TArquivoRetorno a;
    a.linhas = linhas;
    ASSERT_EQ(ReconheceRetorno(a), TTipoRetorno::Cnab240);

    QStringList buscas;
    const TBuscaBoleto busca = [&](const QString &n, bool) {
        buscas << n;
        return n == u"00241000013"_s ? u"000123/01"_s : QString();
    };
    const TRetornoBanco r = LeCnab240(a, busca, true);
    EXPECT_EQ(r.banco, banco);
    EXPECT_EQ(r.nomeBanco, u"BANCO TESTE"_s);
    EXPECT_EQ(r.formaPagamento, u"Banco Teste"_s);
    EXPECT_EQ(r.historico, u"Cred Cobrança TESTE"_s);
    EXPECT_EQ(r.dataArquivo, QDate(2025, 3, 6));
    EXPECT_EQ(buscas, QStringList{u"00241000013"_s});
    ASSERT_EQ(r.titulos.size(), 1u);
    EXPECT_EQ(r.titulos[0].nossoNumero, u"00241000013"_s);
    EXPECT_EQ(r.titulos[0].documento, u"000123/01"_s);
    EXPECT_EQ(platform::FormatFloat(u"0.00"_s, r.titulos[0].valor), u"150,50"_s);
    bool atendido = false;
    for (const TCodigosBanco &c : CodigosCnab240())
        atendido = atendido || c.banco == banco;
    EXPECT_TRUE(atendido);
}

TEST(BancoNovo, ItsBoletosDigitsFollowTheRulesItsFileNames)
{
    boleto::TRegistroBoleto b;
    b.banco = u"999 - Banco Teste"_s;
    b.nossoNumero = u"241000013"_s;
    b.carteira = u"09"_s;
    b.codigoAgencia = u"1234"_s;
    b.codigoConta = u"56789-0"_s;
    b.codigoCedente = u"1234567-8"_s;
    b.dtVencimento = platform::TDateTime::fromDate(QDate(2024, 5, 10));
    b.valorTituloCentavos = 15000;

    const boleto::TCodigosBoleto c = boleto::ComporCodigosBoleto(b);
    ASSERT_TRUE(c.ok) << c.mensagem.toStdString();
    // the wallet and the number of eleven digits, and its check digit
    EXPECT_EQ(c.nossoNumeroCompleto.left(13), u"0900241000013"_s);
    EXPECT_EQ(c.nossoNumeroCompleto.size(), 14);
    // printed by the file's own rule: the number, its digit, the wallet
    EXPECT_EQ(boleto::FormataNossoNumero(b), u"00241000013-"_s + c.nossoNumeroCompleto.right(1) + u"/09"_s);
    // the file's own free field: beneficiary code without its digit, number, branch, "99" and the
    // modulo-10 digit of the 24
    const QString campo = u"1234567"_s + u"00241000013"_s + u"1234"_s + u"99"_s;
    EXPECT_EQ(c.campoLivre, campo + DigitoModulo10(campo));
    ASSERT_EQ(c.codigoBarras.size(), 44);
    const int fator = int(QDate(1997, 10, 7).daysTo(QDate(2024, 5, 10)));
    const QString semDigito = u"9999"_s + QString::number(fator) + Z(u"15000"_s, 10) + c.campoLivre;
    EXPECT_EQ(c.codigoBarras, semDigito.left(4) + DigitoCodigoBarras(semDigito) + semDigito.mid(4));
    QString linha = c.linhaDigitavel;
    linha.remove(u'.').remove(u' ');
    EXPECT_EQ(linha.size(), 47);
    EXPECT_EQ(linha.left(4), u"9999"_s);

    // a wallet its rules cannot read is refused by them
    boleto::TRegistroBoleto semAgencia = b;
    semAgencia.codigoAgencia.clear();
    EXPECT_EQ(boleto::ValidaConfiguracaoBoleto(semAgencia),
              u"Configuração da carteira inválida para o boleto: agência."_s);

    // the printed boleto
    EXPECT_EQ(boleto::NomeBancoBoleto(u"999"_s), u"BANCO TESTE"_s);
    EXPECT_EQ(boleto::NomeLogoBanco(u"999"_s), u"bancoteste"_s);
}

TEST(BancoNovo, ASecondFileOfTheSameCodeIsRefused)
{
    const TBanco outro{.Codigo = u"999"};
    EXPECT_THROW(TRegistroBanco{outro}, std::logic_error);
    EXPECT_NE(Banco(u"999"_s), &outro);
    {
        const TBanco temporario{.Codigo = u"998", .Impressao = {.Nome = u"BANCO TEMPORARIO"}};
        const TRegistroBanco registro(temporario);
        EXPECT_EQ(Banco(u"998"_s), &temporario);
    }
    EXPECT_EQ(Banco(u"998"_s), nullptr);
}

// A wallet goes only to the paths of its own bank's file: a wallet of a bank with no remittance path, typed
// with another bank's wallet codes, gets no file (it got that bank's 400-column file, with the other bank's
// code in every record).
TEST(BancoNovo, AWalletWithAnotherBanksWalletCodeGetsNoFileOfThatBank)
{
    const TEmitenteRemessa loja = emitente();
    struct Caso
    {
        const char *carteira, *tipo;
    } casos[] = {{"109", "1"}, {"17-019", "1"}, {"ECR", "101 - Rápida com registro"}, {"SIGCB SR", "1"}};
    for (const Caso &c : casos) {
        TCarteiraRemessa w = carteira("399");
        w.Carteira = QString::fromUtf8(c.carteira);
        w.TipoCart = QString::fromUtf8(c.tipo);
        w.Cnab = u"400"_s;
        EXPECT_EQ(LayoutRemessa(w, loja, kDatas, {}, false), nullptr) << c.carteira;
        // the bank the wallet code belongs to still writes it
    }
    TCarteiraRemessa itau = carteira("341");
    itau.Carteira = u"109"_s;
    itau.Cnab = u"400"_s;
    const std::unique_ptr<TLayoutRemessa> l = LayoutRemessa(itau, loja, kDatas, {}, false);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->largura(), 400);
}

} // namespace tavil::test

// A CNAB 400 return written through the standard CNAB 400 records (banks/febraban400.h), each bank's
// own fields put where its row of the reader says, reads back through LeCnab400 for every bank it serves:
// the same tables write and read each field. And every bank's row is checked to lie inside its record.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "backoffice/finance/banks/febraban400.h"
#include "backoffice/finance/receivables/retorno/bancos_retorno.h"
#include "backoffice/finance/receivables/retorno/retorno_bancario.h"
#include "linha_fixa.h" // the texts shown readably
#include "platform/core/format.h"

namespace tavil::test {

using namespace backoffice::retorno;
using namespace backoffice::bankfiles;
using namespace Qt::StringLiterals;

namespace {

// A standard record whose named fields hold the given values (fitted to their width; the rest its literal,
// blanks or zeros), then the bank's own fields put over it.
QString Registro(TRegistro400 registro, const std::map<TDado400, QString> &valores,
                 const std::vector<std::pair<TCampoFixo, QString>> &doBanco = {})
{
    QString linha = Registro400(registro, [&](const TCampoPadrao400 &campo) {
        const auto v = valores.find(campo.Dado);
        if (v == valores.end())
            return Vazio400(campo);
        return campo.Tipo == TTipoFixo::Texto ? L(v->second, campo.Tamanho) : Z(v->second, campo.Tamanho);
    });
    for (const auto &[campo, valor] : doBanco)
        if (campo.Tamanho > 0)
            linha.replace(campo.Posicao - 1, campo.Tamanho, L(valor, campo.Tamanho));
    return linha;
}

// The digits the bank's number fields are written with: the first `n` (so the number with its digit begins
// with the number without it).
QString numero(TCampoFixo campo)
{
    return u"12345678901234567890"_s.left(campo.Tamanho);
}

const QString kDocumento = u"123405"_s;
const QString kDocumentoBoleto = u"DOC-BOLETO"_s;

QStringList Retorno400(const TBanco400 &b)
{
    const QString banco = QString::fromLatin1(b.codigo);
    QStringList linhas{Registro(TRegistro400::Header,
                                {{TDado400::Operacao, u"2"_s},
                                 {TDado400::LiteralOperacao, u"RETORNO"_s},
                                 {TDado400::Banco, banco},
                                 {TDado400::NomeBanco, u"BANCO DO TESTE"_s},
                                 {TDado400::DataGravacao, u"060325"_s},
                                 {TDado400::Sequencia, u"1"_s}},
                                {{b.agencia, u"1234"_s}, {b.conta, u"00056789"_s}})};
    // A settlement: the title's 10,00 plus 1,00 of interest less 0,30 of discount and 0,20 of abatement,
    // 10,50 paid.
    linhas << Registro(TRegistro400::DetalheRetorno,
                       {{TDado400::Ocorrencia, b.liquidacoes.first()},
                        {TDado400::ValorTitulo, u"1000"_s},
                        {TDado400::ValorJuros, u"100"_s},
                        {TDado400::ValorDesconto, u"30"_s},
                        {TDado400::ValorAbatimento, u"20"_s},
                        {TDado400::ValorPago, u"1050"_s},
                        {TDado400::Sequencia, u"2"_s}},
                       {{b.documento, kDocumento},
                        {b.nossoNumero, numero(b.nossoNumero)},
                        {b.alternativo, numero(b.alternativo)}});
    // A confirmed entry.
    linhas << Registro(TRegistro400::DetalheRetorno,
                       {{TDado400::Ocorrencia, b.confirmacoes.first()}, {TDado400::Sequencia, u"3"_s}},
                       {{b.documento, u"999"_s}});
    linhas << Trailer400(4);
    return linhas;
}

} // namespace

TEST(RetornoPadrao400Test, AReturnWrittenByTheStandardRecordsReadsBackForEveryBank)
{
    ASSERT_EQ(Bancos400().size(), CodigosCnab400().size());
    for (const TBanco400 &b : Bancos400()) {
        SCOPED_TRACE(b.codigo);
        // The boletos the look-up knows: the bank's number as its row reads it, exactly.
        const QStringList conhecidos{numero(b.nossoNumero), numero(b.alternativo)};
        QStringList buscas;
        const TBuscaBoleto busca = [&](const QString &n, bool prefixo) {
            buscas << n;
            return !n.isEmpty() && !prefixo && conhecidos.contains(n) ? kDocumentoBoleto : QString();
        };
        // as a file's bytes, CR LF between lines
        const TArquivoRetorno a = ArquivoDeBytes(Retorno400(b).join(u"\r\n"_s).toLatin1());
        for (const QString &l : a.linhas)
            ASSERT_EQ(l.size(), 400);
        ASSERT_EQ(ReconheceRetorno(a), TTipoRetorno::Cnab400);
        const TRetornoBanco r = LeCnab400(a, busca);
        EXPECT_EQ(r.banco, QString::fromLatin1(b.codigo));
        EXPECT_EQ(r.dataArquivo, QDate(2025, 3, 6));
        EXPECT_EQ(r.formaPagamento, QString::fromUtf8(b.forma));
        EXPECT_EQ(r.agencia, b.agencia.Tamanho > 0 ? u"1234"_s : QString());
        EXPECT_EQ(r.conta, b.conta.Tamanho > 0 ? u"00056789"_s : QString());
        ASSERT_EQ(r.ocorrencias.size(), 2u);
        EXPECT_EQ(r.ocorrencias[0].classe, TClasseOcorrencia::Liquidacao);
        EXPECT_EQ(r.ocorrencias[1].classe, TClasseOcorrencia::Confirmacao);
        ASSERT_EQ(r.titulos.size(), 1u);
        const TTituloRetorno &t = r.titulos[0];
        EXPECT_EQ(t.linha, 2);
        EXPECT_EQ(platform::FormatFloat(u"0.00"_s, t.valor), u"10,50"_s);
        switch (b.leitura) {
        case TDocumento400::Campo:
        case TDocumento400::OuNossoNumero:
            EXPECT_EQ(t.documento, kDocumento);
            EXPECT_EQ(t.nossoNumero, numero(b.nossoNumero));
            EXPECT_TRUE(buscas.isEmpty());
            break;
        case TDocumento400::OuCampoCEF:
            EXPECT_EQ(t.documento, u"1234-05"_s);
            break;
        case TDocumento400::BuscaNossoNumero:
            EXPECT_EQ(t.documento, kDocumentoBoleto);
            EXPECT_EQ(buscas, QStringList{numero(b.nossoNumero)});
            break;
        case TDocumento400::BuscaTresFormas:
            // the document field first, then the number with its digit, which finds it
            EXPECT_EQ(t.documento, kDocumentoBoleto);
            EXPECT_EQ(t.nossoNumero, numero(b.nossoNumero));
            EXPECT_EQ(buscas, (QStringList{kDocumento, numero(b.alternativo)}));
            break;
        }
    }
}

// Every bank's row lies inside what it reads; a row with a field outside is refused, naming the bank.
TEST(RetornoPadrao400Test, EveryBanksFieldLiesInsideItsRecordAndARowOutsideIsRefused)
{
    for (const TBanco400 &b : Bancos400())
        EXPECT_NO_THROW(ConfereBanco400(b)) << b.codigo;
    for (const TBanco240 &b : Bancos240())
        EXPECT_NO_THROW(ConfereBanco240(b)) << b.codigo;

    const TBanco400 itau = *std::find_if(Bancos400().begin(), Bancos400().end(),
                                         [](const TBanco400 &b) { return std::string(b.codigo) == "341"; });
    ASSERT_STREQ(itau.codigo, "341");
    struct Caso400
    {
        TCampoFixo TBanco400::*campo;
        TCampoFixo valor;
    } casos400[] = {
        {&TBanco400::documento, {390, 12}},  // past 400
        {&TBanco400::documento, {0, 5}},     // before 1
        {&TBanco400::nossoNumero, {395, 7}}, // past 400
        {&TBanco400::alternativo, {400, 2}},
        {&TBanco400::agencia, {20, 4}}, // the header's part outside its company code (27-46)
        {&TBanco400::conta, {44, 8}},
    };
    for (const Caso400 &c : casos400) {
        TBanco400 fora = itau;
        fora.*c.campo = c.valor;
        EXPECT_THROW(ConfereBanco400(fora), std::logic_error) << c.valor.Posicao << "," << c.valor.Tamanho;
    }

    // CNAB 240: a bank's part of the bank number stays inside segment T's 38-57.
    TBanco240 caixa = *std::find_if(Bancos240().begin(), Bancos240().end(),
                                    [](const TBanco240 &b) { return std::string(b.codigo) == "104"; });
    ASSERT_STREQ(caixa.codigo, "104");
    for (const TCampoFixo fora :
         {TCampoFixo{42, 17}, TCampoFixo{37, 9}, TCampoFixo{58, 1}, TCampoFixo{38, 21}}) {
        caixa.nossoNumero = fora;
        EXPECT_THROW(ConfereBanco240(caixa), std::logic_error) << fora.Posicao << "," << fora.Tamanho;
    }
    caixa.nossoNumero = {38, 20};
    EXPECT_NO_THROW(ConfereBanco240(caixa));
}

} // namespace tavil::test

// A CNAB 240 return written through FEBRABAN's standard records (the frames and the standard bodies of the
// file header and of segments T and U, banks/febraban240.h) reads back through LeCnab240 for every
// bank it serves: the same table writes and reads each field.
#include <gtest/gtest.h>

#include <map>

#include "backoffice/finance/banks/febraban240.h"
#include "backoffice/finance/receivables/retorno/retorno_bancario.h"
#include "linha_fixa.h" // the texts shown readably
#include "platform/core/format.h"

namespace tavil::test {

using namespace backoffice::retorno;
using namespace backoffice::bankfiles;
using namespace Qt::StringLiterals;

namespace {

// A standard record whose named fields hold the given values (fitted to their width; the rest its literal,
// blanks or zeros).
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

struct TTituloEscrito
{
    const char *movimento, *seuNumero, *numeroDocumento, *pago, *liquido, *data;
};

QStringList Retorno240(const QString &banco, std::initializer_list<TTituloEscrito> titulos)
{
    QStringList linhas{Registro240(Moldura240(banco, u"0000"_s, u"0"_s), TRegistro240::HeaderArquivo,
                                   {{TDado240::NomeBanco, u"BANCO DO TESTE"_s},
                                    {TDado240::CodigoArquivo, u"2"_s},
                                    {TDado240::Agora, u"06032025"_s}}),
                       Registro240(MolduraHeaderLote240(banco), TRegistro240::HeaderLote, {})};
    int sequencia = 0;
    for (const TTituloEscrito &t : titulos) {
        const QString movimento = QString::fromLatin1(t.movimento);
        linhas << Registro240(
            MolduraSegmento240(banco, Z(QString::number(++sequencia), 5), u"T"_s, movimento),
            TRegistro240::SegmentoT,
            {{TDado240::SeuNumero, QString::fromLatin1(t.seuNumero)},
             {TDado240::NumeroDocumento, QString::fromLatin1(t.numeroDocumento)}});
        linhas << Registro240(
            MolduraSegmento240(banco, Z(QString::number(++sequencia), 5), u"U"_s, movimento),
            TRegistro240::SegmentoU,
            {{TDado240::ValorPago, QString::fromLatin1(t.pago)},
             {TDado240::ValorLiquido, QString::fromLatin1(t.liquido)},
             {TDado240::DataOcorrencia, QString::fromLatin1(t.data)}});
    }
    linhas << Registro240(Moldura240(banco, u"0001"_s, u"5"_s), TRegistro240::TrailerLote, {})
           << Registro240(Moldura240(banco, u"9999"_s, u"9"_s), TRegistro240::TrailerArquivo, {});
    return linhas;
}

TArquivoRetorno arquivo(const QStringList &linhas)
{
    TArquivoRetorno a;
    a.linhas = linhas;
    return a;
}

} // namespace

TEST(RetornoPadrao240Test, AReturnWrittenByTheStandardRecordsReadsBackForEveryBank)
{
    const TBuscaBoleto nenhum = [](const QString &, bool) { return QString(); };
    for (const TCodigosBanco &b : CodigosCnab240()) {
        SCOPED_TRACE(b.banco.toStdString());
        const TArquivoRetorno a =
            arquivo(Retorno240(b.banco, {{"06", "1234-5", "", "1050", "1000", "05032025"},
                                         {"17", "", "DOC-77", "2550", "2500", "04032025"},
                                         {"02", "9-9", "", "0", "0", "03032025"}}));
        ASSERT_EQ(ReconheceRetorno(a), TTipoRetorno::Cnab240);
        for (const bool pago : {false, true}) {
            const TRetornoBanco r = LeCnab240(a, nenhum, pago);
            EXPECT_EQ(r.banco, b.banco);
            EXPECT_EQ(r.nomeBanco, u"BANCO DO TESTE"_s);
            EXPECT_EQ(r.dataArquivo, QDate(2025, 3, 6));
            ASSERT_EQ(r.ocorrencias.size(), 3u);
            EXPECT_EQ(r.ocorrencias[2].classe, TClasseOcorrencia::Confirmacao);
            ASSERT_EQ(r.titulos.size(), 2u);
            EXPECT_EQ(r.titulos[0].linha, 4);
            EXPECT_EQ(r.titulos[0].documento, NormalizaDocumento240(u"1234-5"_s, b.banco));
            EXPECT_EQ(r.titulos[1].documento, NormalizaDocumento240(u"DOC-77"_s, b.banco));
            EXPECT_EQ(platform::FormatFloat(u"0.00"_s, r.titulos[0].valor), pago ? u"10,50"_s : u"10,00"_s);
            EXPECT_EQ(platform::FormatFloat(u"0.00"_s, r.titulos[1].valor), pago ? u"25,50"_s : u"25,00"_s);
            // Banrisul and Banco do Brasil take the payment date from segment U's date of the movement.
            const bool leData = b.banco == u"041" || b.banco == u"001";
            EXPECT_EQ(r.titulos[1].dataArquivo, leData ? u"04032025"_s : QString());
        }
    }
}

} // namespace tavil::test

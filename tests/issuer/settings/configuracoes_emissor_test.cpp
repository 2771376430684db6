// The issuer's settings: keys created once with their defaults, the save's stored forms and its refusals.
#include "issuer/settings/configuracoes_emissor.h"

#include <gtest/gtest.h>

#include "banco_teste.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/parameters/nfe_parameters.h"
#include "support/test_database.h"

using namespace tavil::issuer;
using namespace tavil::test::emissor;
using tavil::platform::db::Query;
using tavil::platform::db::Transaction;

namespace {

// Checks the issuer settings against the TB_PARAMETRO rows behind them. LerConfiguracao creates
// missing rows while reading, ValidaConfiguracao reports a refusal with its message and field, and
// GravarConfiguracao turns the window's values into stored text. Tests that use the database start
// by emptying the table, because rows left by an earlier one would change what is read or created.
// Results are compared through linhas, which shows each row of a key with its employee, or through
// valor, which shows one value.
void limpa()
{
    tavil::test::TestDatabase::instance().emptyTables({"TB_PARAMETRO"});
}

// "<CONTEUDO>|<ID_FUNCIONARIO>" of every row of the key, in row order; "<null>" for a NULL value.
QStringList linhas(const QString &chave)
{
    Transaction t(conexao());
    Query q(conexao(),
            QStringLiteral("select CONTEUDO, ID_FUNCIONARIO from TB_PARAMETRO where INFORMACAO = :I "
                           "order by ID_PARAMETRO"),
            &t);
    q.param(QStringLiteral("I")).setString(chave);
    q.open();
    QStringList r;
    while (!q.eof()) {
        // NULL is kept apart from empty text because a key with an empty default is expected to be
        // created with NULL.
        r << (q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString()) + QLatin1Char('|') +
                 q.field(1).asString();
        q.next();
    }
    return r;
}

// Writes the row of employee 0, the one that belongs to no particular employee in these tests. It
// returns void because ASSERT macros need that, and a failure here ends only this helper, not the
// calling test.
void parametro(const QString &chave, const QString &v)
{
    ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), chave, v, {}, 0, true));
}

// Settings that pass every check.
TConfiguracaoEmissorNFe validas()
{
    // Fields not set here keep the defaults of TConfiguracaoEmissorNFe, which have to pass the
    // checks as well; tests alter this base one setting at a time.
    TConfiguracaoEmissorNFe c;
    c.numeroSerie = QStringLiteral("0A1B2C");
    c.ambiente = QStringLiteral("2");
    return c;
}

} // namespace

TEST(ConfiguracoesEmissor, FirstOpeningCreatesEveryKeyOnceWithItsDefault)
{
    limpa();
    // Starts as true so that the false checked below proves the call reported success.
    bool falhou = true;
    const TConfiguracaoEmissorNFe c = LerConfiguracao(conexao(), &falhou);
    EXPECT_FALSE(falhou);
    // Walks the same list of keys the product declares, so a key added there is covered at once.
    // Comparing with a one-element list catches a missing row and a duplicate alike: a default of
    // 0X100 must give exactly "0X100|0", an empty one "<null>|0".
    for (const auto &d : tavil::shared::TNFE::chavesConfiguracaoEmissor()) {
        const QString padrao = QString::fromUtf8(d.padrao);
        EXPECT_EQ(linhas(QString::fromUtf8(d.informacao)),
                  QStringList{(padrao.isEmpty() ? QStringLiteral("<null>") : padrao) + QStringLiteral("|0")})
            << d.informacao;
    }
    // One default is also written out literally, since the loop above would follow any change made
    // in the declared list.
    EXPECT_EQ(linhas(QStringLiteral("NFE-RATEIOICMS")), QStringList{QStringLiteral("0X100|0")});
    EXPECT_TRUE(linhas(QStringLiteral("NFE-AMBIENTE")).isEmpty()); // not created by the window
    // An absent environment row reads as 0, which is neither the 1 nor the 2 used for the real
    // environments.
    EXPECT_EQ(c.ambiente, QStringLiteral("0"));
    EXPECT_EQ(c.emissao, QStringLiteral("1"));
    EXPECT_EQ(c.posicao, TPosicaoDanfe::Retrato);
    EXPECT_TRUE(c.logoRetangular);

    // A second opening (the first one "cancelled") creates nothing more and keeps what exists.
    parametro(QStringLiteral("NFE-MENSAGEM1"), QStringLiteral("Obrigado"));
    // The failure flag is optional and left out here.
    const TConfiguracaoEmissorNFe d = LerConfiguracao(conexao());
    EXPECT_EQ(d.mensagem1, QStringLiteral("Obrigado"));
    // Creation must look for the key first; otherwise each opening would add another row.
    EXPECT_EQ(linhas(QStringLiteral("NFE-RATEIOICMS")).size(), 1);
    EXPECT_EQ(linhas(QStringLiteral("NFE-MENSAGEM1")), QStringList{QStringLiteral("Obrigado|0")});
}

TEST(ConfiguracoesEmissor, DanfePositionReadsAsTheWindowShowsIt)
{
    struct Caso
    {
        // These are the raw texts of three keys; a null etiqueta means that row is not written at
        // all before reading.
        const char *danfe, *simplificada, *etiqueta;
        TPosicaoDanfe esperado;
    };
    // NFE-DANFE decides alone for 1 and 2. With 3 the other keys choose: etiqueta 1 gives the
    // label layout, simplificada -1 the simplified one, and 0 in both falls back to landscape, as
    // empty values do.
    const Caso casos[] = {
        {"1", "0", nullptr, TPosicaoDanfe::Retrato},
        {"2", "0", nullptr, TPosicaoDanfe::Paisagem},
        {"3", "0", "0", TPosicaoDanfe::Paisagem},
        {"3", "-1", "0", TPosicaoDanfe::Simplificada},
        {"3", "0", "1", TPosicaoDanfe::SimplificadaEtiqueta},
        {"", "", nullptr, TPosicaoDanfe::Paisagem},
    };
    for (const Caso &k : casos) {
        // Needed on every pass: the label case leaves an etiqueta row of 1, which would otherwise
        // reach the last case, where that row must be absent.
        limpa();
        parametro(QStringLiteral("NFE-DANFE"), QString::fromLatin1(k.danfe));
        parametro(QStringLiteral("NFE-DANFESIMPLIFICADA"), QString::fromLatin1(k.simplificada));
        if (k.etiqueta)
            parametro(QStringLiteral("NFE-DANFESIMPLIFICADA-ETIQUETA"), QString::fromLatin1(k.etiqueta));
        EXPECT_EQ(LerConfiguracao(conexao()).posicao, k.esperado) << k.danfe << k.simplificada;
    }
}

TEST(ConfiguracoesEmissor, SaveWritesTheStoredForms)
{
    limpa();
    // Opening the settings first creates the default rows, so the save below is tried over
    // existing keys, as after a real opening of the window.
    LerConfiguracao(conexao());
    // The value 3 differs from both the 0 saved first and the 2 saved later, so an untouched row
    // can be told from a written one.
    parametro(QStringLiteral("NFE-VIAS_IMPRESSAO"), QStringLiteral("3"));
    TConfiguracaoEmissorNFe c = validas();
    c.posicao = TPosicaoDanfe::Simplificada;
    c.impressora = QStringLiteral("Termica");
    c.danfeTipo2 = true;
    c.margemEsquerda = 4;
    // Document, date and time are given as bare digits and stored with their punctuation:
    // 11222333000181 becomes 11.222.333/0001-81, 01022024 becomes 01/02/2024 and 133005 becomes
    // 13:30:05.
    c.cnpjContador = QStringLiteral("11222333000181");
    c.dataContingencia = QStringLiteral("01022024");
    c.horaContingencia = QStringLiteral("133005");
    c.justificativaContingencia = QStringLiteral("Servidor sefaz inoperante");
    c.emissao = QStringLiteral("6");
    // The apostrophe must reach the row unchanged; it would end the literal early in a statement
    // that pasted the text between quotes.
    c.mensagem2 = QStringLiteral("Linha ' com aspas");
    c.vias = 0;               // leaves NFE-VIAS_IMPRESSAO as it was
    c.intervaloManifesto = 0; // leaves NFE-SLEEP_MDE_DOWNLOAD absent
    c.listrado = true;
    c.infoRodape = true;
    c.logoRetangular = false;
    c.configuracaoAvancada = true;
    c.pastaXML = QStringLiteral("/dados/xml/");
    ASSERT_FALSE(ValidaConfiguracao(conexao(), c).has_value());
    ASSERT_TRUE(GravarConfiguracao(conexao(), c));

    // Flags do not share one stored form: true is -1 for NFE-DANFEFSC but 1 for NFE-LISTRADO, and
    // a logo that is not rectangular is 2. The simplified layout is spread over three keys: 3 in
    // NFE-DANFE, -1 in NFE-DANFESIMPLIFICADA and 0 in the label key.
    const QList<QPair<const char *, const char *>> esperados = {
        {"NFE-D_CONTINGENCIA", "01/02/2024"},
        {"NFE-H_CONTINGENCIA", "13:30:05"},
        {"NFE-JUST_CONTINGENCIA", "Servidor sefaz inoperante"},
        {"NFE-NUMSERIE", "0A1B2C"},
        {"NFE-MENSAGEM2", "Linha ' com aspas"},
        {"NFE-CNPJCONTADOR", "11.222.333/0001-81"},
        {"NFE-IMPRESSORA", "Termica"},
        {"NFE-LOGO", "2"},
        {"NFE-DANFE", "3"},
        {"NFE-DANFESIMPLIFICADA-ETIQUETA", "0"},
        {"NFE-LISTRADO", "1"},
        {"NFE-AMBIENTE", "2"},
        {"NFE-VERSAO", "4.00"},
        {"NFE-EMISSAO", "6"},
        {"NFE-RATEIOICMS", "0X100"},
        {"NFE-VIAS_IMPRESSAO", "3"},
        {"NFE_DANFE_INFO_RODAPE", "1"},
        {"NFE-SLEEP_MDE_DOWNLOAD", ""},
        {"CAMINHO_XML", "/dados/xml/"},
        {"NFE-DANFESIMPLIFICADA", "-1"},
        {"NFE-DANFEFSC", "-1"},
        {"NFE-DANFEMARGESQ", "4"},
        {"NFE-CONF_AVANCADA", "1"},
    };
    for (const auto &[chave, v] : esperados)
        EXPECT_EQ(valor(QString::fromLatin1(chave)), QString::fromUtf8(v)) << chave;
    // The loop compared this key with empty text, which valor also gives for a missing row; only
    // the row list proves that none was created.
    EXPECT_TRUE(linhas(QStringLiteral("NFE-SLEEP_MDE_DOWNLOAD")).isEmpty());

    // The label layout, copies and delay above 0, and the flags' other forms.
    c.posicao = TPosicaoDanfe::SimplificadaEtiqueta;
    c.danfeTipo2 = false;
    c.vias = 2;
    // Any value above 0 is written, so this save has to create the row that the first one left
    // absent.
    c.intervaloManifesto = 10;
    ASSERT_TRUE(GravarConfiguracao(conexao(), c));
    EXPECT_EQ(valor(QStringLiteral("NFE-DANFE")), QStringLiteral("3"));
    // The label layout sets this key back to 0 and raises the label key to 1, so a change of
    // layout has to rewrite both; a leftover -1 would contradict the label.
    EXPECT_EQ(valor(QStringLiteral("NFE-DANFESIMPLIFICADA")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("NFE-DANFESIMPLIFICADA-ETIQUETA")), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("NFE-DANFEFSC")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("NFE-VIAS_IMPRESSAO")), QStringLiteral("2"));
    EXPECT_EQ(linhas(QStringLiteral("NFE-SLEEP_MDE_DOWNLOAD")), QStringList{QStringLiteral("10|0")});

    // What was saved reads back.
    const TConfiguracaoEmissorNFe lido = LerConfiguracao(conexao());
    EXPECT_EQ(lido.posicao, TPosicaoDanfe::SimplificadaEtiqueta);
    EXPECT_EQ(lido.emissao, QStringLiteral("6"));
    EXPECT_EQ(lido.ambiente, QStringLiteral("2"));
    // The number comes back in its stored, punctuated form, not as the digits first assigned.
    EXPECT_EQ(lido.cnpjContador, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(lido.intervaloManifesto, 10);
    EXPECT_FALSE(lido.logoRetangular);
}

TEST(ConfiguracoesEmissor, EmployeeRowsOfAKeyAreUpdatedToo)
{
    limpa();
    // Two rows of one key, for employees 0 and 7, begin with different texts so that an update of
    // either alone would show.
    ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), QStringLiteral("NFE-MENSAGEM1"),
                                               QStringLiteral("x"), {}, 0, true));
    ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), QStringLiteral("NFE-MENSAGEM1"),
                                               QStringLiteral("y"), {}, 7, true));
    TConfiguracaoEmissorNFe c = validas();
    c.mensagem1 = QStringLiteral("nova");
    ASSERT_TRUE(GravarConfiguracao(conexao(), c));
    // The save changes the value in both rows, keeps each employee and adds no third row.
    EXPECT_EQ(linhas(QStringLiteral("NFE-MENSAGEM1")),
              (QStringList{QStringLiteral("nova|0"), QStringLiteral("nova|7")}));
}

TEST(ConfiguracoesEmissor, RefusalsWriteNothing)
{
    // Each case applies one change to valid settings. An empty mensagem means the exact wording is
    // not fixed and any non-empty text will do; nome appears only in failure output.
    struct Caso
    {
        const char *nome;
        std::function<void(TConfiguracaoEmissorNFe &)> muda;
        QString mensagem;
        TCampoConfiguracao campo;
    };
    // Both the type 2 DANFE and the label layout need a printer. The last two cases have the right
    // number of digits but impossible values: 31 February 2024, and hour 25 with minute 60.
    const QList<Caso> casos = {
        {"sem_serie", [](auto &c) { c.numeroSerie.clear(); },
         QStringLiteral("Número de série do certificado digital não informado."),
         TCampoConfiguracao::NumeroSerie},
        {"tipo2_sem_impressora", [](auto &c) { c.danfeTipo2 = true; },
         QStringLiteral("Informe a impressora padrão para impressão do DANFE."),
         TCampoConfiguracao::Impressora},
        {"etiqueta_sem_impressora", [](auto &c) { c.posicao = TPosicaoDanfe::SimplificadaEtiqueta; },
         QStringLiteral("Informe a impressora padrão para impressão do DANFE."),
         TCampoConfiguracao::Impressora},
        {"contador_invalido", [](auto &c) { c.cnpjContador = QStringLiteral("12345678901"); },
         QStringLiteral("CNPJ/CPF incorreto."), TCampoConfiguracao::CnpjContador},
        {"data_invalida",
         [](auto &c) { c.dataContingencia = QStringLiteral("31022024"); },
         {},
         TCampoConfiguracao::DataContingencia},
        {"hora_invalida",
         [](auto &c) { c.horaContingencia = QStringLiteral("256000"); },
         {},
         TCampoConfiguracao::HoraContingencia},
    };
    for (const Caso &k : casos) {
        limpa();
        // Built afresh for each case, so the only thing wrong is the change being tested and the
        // reported field is unambiguous.
        TConfiguracaoEmissorNFe c = validas();
        k.muda(c);
        const auto recusa = ValidaConfiguracao(conexao(), c);
        // Stops here when there is no refusal, because the lines below read through the optional.
        ASSERT_TRUE(recusa.has_value()) << k.nome;
        if (!k.mensagem.isEmpty())
            EXPECT_EQ(recusa->mensagem, k.mensagem) << k.nome;
        else
            EXPECT_FALSE(recusa->mensagem.isEmpty()) << k.nome;
        EXPECT_EQ(recusa->campo, k.campo) << k.nome;
    }
    // A store that signs with a PFX file needs no serial number.
    limpa();
    // The exemption comes from a row in the database, not from the settings being validated, which
    // is one reason ValidaConfiguracao takes the connection.
    parametro(QStringLiteral("NFE-CERT-CAMINHO"), QStringLiteral("/cert/a1.pfx"));
    TConfiguracaoEmissorNFe c = validas();
    c.numeroSerie.clear();
    EXPECT_FALSE(ValidaConfiguracao(conexao(), c).has_value());
}

TEST(ConfiguracoesEmissor, ContingencyValuesAndStates)
{
    // Digits alone or with slashes give the same result. 2024 is a leap year, so 29 February is
    // accepted here, while the same day in 2023 is refused below.
    EXPECT_EQ(NormalizaDataContingencia(QStringLiteral("29022024")), QStringLiteral("29/02/2024"));
    EXPECT_EQ(NormalizaDataContingencia(QStringLiteral("29/02/2024")), QStringLiteral("29/02/2024"));
    // An empty date is valid and stays empty, so callers must tell an empty value from no value,
    // which means refused.
    EXPECT_EQ(NormalizaDataContingencia(QString()), QString());
    EXPECT_FALSE(NormalizaDataContingencia(QStringLiteral("29022023")).has_value());
    EXPECT_FALSE(NormalizaDataContingencia(QStringLiteral("2902")).has_value());
    EXPECT_EQ(NormalizaHoraContingencia(QStringLiteral("235959")), QStringLiteral("23:59:59"));
    // Already having the colons does not exempt a time from the range check: minute 60 is refused.
    EXPECT_FALSE(NormalizaHoraContingencia(QStringLiteral("12:60:00")).has_value());
    // SP is allowed only SVCAN and BA only SVCRS. The unknown XX gets neither, so a false from one
    // function does not imply a true from the other.
    EXPECT_TRUE(UfPermiteSVCAN(QStringLiteral("SP")));
    EXPECT_FALSE(UfPermiteSVCRS(QStringLiteral("SP")));
    EXPECT_FALSE(UfPermiteSVCAN(QStringLiteral("BA")));
    EXPECT_TRUE(UfPermiteSVCRS(QStringLiteral("BA")));
    EXPECT_FALSE(UfPermiteSVCAN(QStringLiteral("XX")));
    EXPECT_FALSE(UfPermiteSVCRS(QStringLiteral("XX")));
}

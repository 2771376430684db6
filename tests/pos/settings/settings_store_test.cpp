/*
 * Checks how settings travel between one set of values in memory and their stores: rows of
 * TB_PARAMETRO, the station file and the company's own file. Most tests load, change some values,
 * save and load again, or look directly into the row or file that should have changed. The last
 * two need no store: one normalises text as read, the other copies values into the sale screen's
 * fields. Paths are held in a member and have to be looked up again once a save has created the
 * company file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include "pos/settings/settings_keys.h"
#include "pos/settings/settings_store.h"
#include "settings_fixture.h"

using namespace tavil;
using namespace tavil::pos;
using namespace configuracoes_teste;

namespace {

class ArmazensConfiguracao : public ::testing::Test
{
protected:
    // The clean installation comes before the path lookup, so the paths reflect a folder without
    // station files.
    void SetUp() override
    {
        instalacaoNova();
        arquivos = ArquivosConfiguracaoEstacao();
    }
    // Reads through the paths currently held in arquivos; it does not look them up again.
    TValoresConfiguracao carrega() { return CarregaValoresConfiguracao(conexao(), arquivos); }

    TArquivosConfiguracao arquivos;
};

// The three formats differ in the text they store but share ligado and liga, so the tests can
// treat them alike.
bool ehFlag(const TChaveConfiguracao &c)
{
    return c.formato == TFormato::SimNao || c.formato == TFormato::UmZero ||
           c.formato == TFormato::MenosUmZero;
}

} // namespace

TEST_F(ArmazensConfiguracao, InstalacaoNovaTemOsPadroes)
{
    // Confirms that no station file exists, so the values below can only be defaults.
    EXPECT_FALSE(QFile::exists(arquivos.estacao));
    const TValoresConfiguracao v = carrega();
    // "Impressora não fiscal / Mini Impressora" is the choice between two printer kinds, not a flag.
    const QSet<QString> ligados{QStringLiteral("NFCE_IMPRIME_NFCE"),
                                QStringLiteral("NFCE_PENDENTES_FECHAMENTO"),
                                QStringLiteral("NFCE_TEF_REDUZIDO"), QStringLiteral("NFCE/MINIIMPRESSORA")};
    // Walks the whole key table, so a flag added later with an "on" default fails here until it is
    // listed in ligados.
    for (const TChaveConfiguracao &c : ChavesConfiguracao())
        if (ehFlag(c))
            EXPECT_EQ(v.ligado(c.id()), ligados.contains(c.id())) << c.id().toStdString();
    struct Caso
    {
        const char *id;
        const char *valor;
    };
    // An id with a slash names a section and key of a file, as CAIXA/QTD is QTD under [CAIXA]; one
    // without it, such as NFCE_DIAS_TROCA, is an INFORMACAO value in TB_PARAMETRO. Amounts are
    // expected in their normal form, with a decimal comma.
    const Caso casos[] = {{"NFCE/VIASIMPRESSAOCFE", "1"},
                          {"NFCE/VIASPRAZO", "0"},
                          {"NFCE_DIAS_TROCA", "15"},
                          {"NFCE_TEMPO_AUTOCONTINGENCIA", "15"},
                          {"GAVETA/NFCE_NUMERO_GAVETA", "1"},
                          {"GAVETA/NFCE_GAVETA_ON", "50"},
                          {"GAVETA/NFCE_GAVETA_OFF", "50"},
                          {"SUPERVISOR/ID", "0"},
                          {"LIMITE_SANGRIA", "0,00"},
                          {"TIPO_PESQUISA_FISCAL", "CONTENDO"},
                          {"TIPO_ETIQUETA_BALANCA", "QTD"},
                          {"CAIXA/TIPOCFE", "NFCE"},
                          {"SAT/LAYOUT", "0,07"},
                          {"NFCE_CONS_RESERVA_ESTOQUE", "0"},
                          {"NFCE_SENHA_CANCELAMENTO_ITEM", ""}};
    for (const Caso &c : casos)
        EXPECT_EQ(v.valor(QString::fromUtf8(c.id)), QString::fromUtf8(c.valor)) << c.id;
}

TEST_F(ArmazensConfiguracao, CarregarGravarCarregarDevolveCadaChave)
{
    // Fresh defaults, then a value other than the default in every row.
    const TValoresConfiguracao padrao = carrega();
    // Writing the defaults out must not alter them: text that reads back differently would break
    // the equality below.
    GravaValoresConfiguracao(conexao(), arquivos, padrao);
    // A save may create the company file, after which empresa is no longer the station file's
    // path.
    arquivos = ArquivosConfiguracaoEstacao();
    EXPECT_EQ(carrega(), padrao);

    TValoresConfiguracao outro = padrao;
    int n = 0;
    for (const TChaveConfiguracao &c : ChavesConfiguracao()) {
        if (c.somenteLeitura)
            continue;
        // Counts writable rows of any format, so integer keys without limits get different numbers
        // and two swapped keys would be noticed.
        ++n;
        switch (c.formato) {
        case TFormato::SimNao:
        case TFormato::UmZero:
        case TFormato::MenosUmZero:
            outro.liga(c.id(), !padrao.ligado(c.id()));
            break;
        case TFormato::Inteiro:
            // Equal limits mean the key has no range. With a range the maximum is used, since a
            // larger number would be clamped; without one, the third writable row gets 7 + 3 = 10.
            outro.define(c.id(), QString::number(c.minimo != c.maximo ? c.maximo : 7 + n));
            break;
        case TFormato::Opcao:
            // Takes the last option unless it is the default, then the first: for A|B|C with
            // default C the result is A, otherwise C.
            outro.define(c.id(), c.opcoes.split(QLatin1Char('|')).last() == c.padrao
                                     ? c.opcoes.split(QLatin1Char('|')).first()
                                     : c.opcoes.split(QLatin1Char('|')).last());
            break;
        case TFormato::Dinheiro:
            // Written with one decimal on purpose: it has to come back as "1500,50", and the
            // comparison with outro holds because define already gives that form.
            outro.define(c.id(), QStringLiteral("1500,5"));
            break;
        case TFormato::Mensagem:
            // The key's name at the end makes the text unique, so a message stored under the wrong
            // key is caught.
            outro.define(c.id(), QStringLiteral("Primeira linha\nSegunda linha ") + c.chave);
            break;
        case TFormato::Texto:
            outro.define(c.id(), QStringLiteral("valor ") + c.chave);
            break;
        }
        // Guards the test itself: a value equal to the default would let a key that is never saved
        // pass the comparison after the reload.
        EXPECT_NE(outro.valor(c.id()), padrao.valor(c.id())) << c.id().toStdString();
    }
    GravaValoresConfiguracao(conexao(), arquivos, outro);
    arquivos = ArquivosConfiguracaoEstacao();
    const TValoresConfiguracao relido = carrega();
    for (const TChaveConfiguracao &c : ChavesConfiguracao())
        if (!c.somenteLeitura)
            EXPECT_EQ(relido.valor(c.id()), outro.valor(c.id())) << c.id().toStdString();
    EXPECT_EQ(relido.valor(QStringLiteral("LIMITE_SANGRIA")), QStringLiteral("1500,50"));
    // The certificate number is kept under the company's CNPJ digits.
    EXPECT_EQ(coluna(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = "
                                    "'NUMCERTIFICADO11222333000181'")),
              QStringLiteral("valor NUMCERTIFICADO"));
    // Descriptions go with their values; the price-table key takes the NFC-e module's description.
    EXPECT_EQ(
        coluna(QStringLiteral("select DESCRICAO from TB_PARAMETRO where INFORMACAO = 'REGISTRO_INICIAL'")),
        QStringLiteral("Quantidade inicial para abertura de listagem"));
    EXPECT_EQ(coluna(QStringLiteral("select DESCRICAO from TB_PARAMETRO where INFORMACAO = "
                                    "'NFCE_USAR_TABELA_PRECO_CLIENTE'")),
              QStringLiteral("Usar Tabela de Preços do cliente na NFC-e"));
}

TEST_F(ArmazensConfiguracao, MensagemDeDuasLinhasFicaNumaLinha)
{
    TValoresConfiguracao v = carrega();
    v.define(QStringLiteral("CAIXA/MENSAGEM"), QStringLiteral("Volte sempre\r\nOfertas toda semana"));
    GravaValoresConfiguracao(conexao(), arquivos, v);
    // An ini entry ends at the line break, so the break is stored as "||". It returns as "\n",
    // whichever kind was typed.
    EXPECT_TRUE(le(arquivos.estacao).contains("MENSAGEM=Volte sempre||Ofertas toda semana"));
    EXPECT_EQ(carrega().valor(QStringLiteral("CAIXA/MENSAGEM")),
              QStringLiteral("Volte sempre\nOfertas toda semana"));
}

TEST_F(ArmazensConfiguracao, GavetaDoParametroPassaAoArquivoDaEstacao)
{
    // These rows stand for drawer settings kept in the table: they are read for the GAVETA keys
    // while the station file lacks them.
    parametro(QStringLiteral("NFCE_GAVETA_ON"), QStringLiteral("120"));
    parametro(QStringLiteral("NFCE_PORTA_IMPRESSORA"), QStringLiteral("/dev/ttyUSB0"));
    parametro(QStringLiteral("NFCE_MODELO_IMPRESSORA"), QStringLiteral("40")); // beyond the list: clamped
    TValoresConfiguracao v = carrega();
    EXPECT_EQ(v.valor(QStringLiteral("GAVETA/NFCE_GAVETA_ON")), QStringLiteral("120"));
    EXPECT_EQ(v.valor(QStringLiteral("GAVETA/NFCE_PORTA_IMPRESSORA")), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(v.valor(QStringLiteral("GAVETA/NFCE_MODELO_IMPRESSORA")), QStringLiteral("13"));
    GravaValoresConfiguracao(conexao(), arquivos, v);
    EXPECT_TRUE(le(arquivos.estacao).contains("NFCE_GAVETA_ON=120"));
    // The row is no longer read: the station file holds the key.
    parametro(QStringLiteral("NFCE_GAVETA_ON"), QStringLiteral("200"));
    EXPECT_EQ(carrega().valor(QStringLiteral("GAVETA/NFCE_GAVETA_ON")), QStringLiteral("120"));
}

TEST_F(ArmazensConfiguracao, GravarSemArquivoDaEmpresaCriaComAsChavesSAT)
{
    escreve(arquivos.estacao, "[PORTAS_COM]\r\nCOM1=/dev/ttyS7\r\n");
    // Until the company has a file of its own, its path falls back to the station file.
    ASSERT_EQ(arquivos.empresa, arquivos.estacao);
    TValoresConfiguracao v = carrega();
    v.define(QStringLiteral("CAIXA/TIPOCFE"), QStringLiteral("SAT"));
    GravaValoresConfiguracao(conexao(), arquivos, v);
    // The company file is found by the CNPJ of the loaded company, so TEmitente must be filled
    // before this call.
    const QString empresa = ArquivoIniEmpresaEstacao(TEmitente::CNPJ);
    ASSERT_TRUE(QFile::exists(empresa));
    const QByteArray texto = le(empresa);
    // Only TIPOCFE was changed, yet the new file also receives the other keys with their defaults,
    // such as LAYOUT=0,07.
    for (const char *k :
         {"[CAIXA]", "TIPOCFE=SAT", "[SAT]", "LOCAL=N", "LAYOUT=0,07", "[MFE]", "IECOMZEROS=N"})
        EXPECT_TRUE(texto.contains(k)) << k;
    // The station file keeps its own sections and takes no SAT key.
    const QByteArray estacao = le(arquivos.estacao);
    EXPECT_TRUE(estacao.contains("COM1=/dev/ttyS7"));
    EXPECT_FALSE(estacao.contains("TIPOCFE"));
    EXPECT_EQ(ArquivosConfiguracaoEstacao().empresa, empresa);
}

TEST_F(ArmazensConfiguracao, FalhaNumaChaveDeixaAsConfiguracoesAnteriores)
{
    // Both stores get a known earlier value, a "2" in the table and QTD=S in the file, to compare
    // after the failure.
    parametro(QStringLiteral("NFCE_AMBIENTE"), QStringLiteral("2"));
    escreve(arquivos.estacao, "[CAIXA]\r\nQTD=S\r\n");
    executa(QStringLiteral("create exception E_TESTE_CONFIG 'gravação recusada'"));
    // The trigger covers insert and update because the key may or may not have a row yet. It
    // refuses this one key, so other rows can be written before the save fails.
    executa(QStringLiteral(
        "create trigger TB_PARAMETRO_TESTE for TB_PARAMETRO active before insert or update "
        "as begin if (new.INFORMACAO = 'NFCE_DIAS_TROCA') then exception E_TESTE_CONFIG; end"));
    TValoresConfiguracao v = carrega();
    // One change is meant for the table and one for the file, so a half-finished save would show
    // in either store.
    v.define(QStringLiteral("NFCE_AMBIENTE"), QStringLiteral("1"));
    v.liga(QStringLiteral("CAIXA/QTD"), false);
    try {
        GravaValoresConfiguracao(conexao(), arquivos, v);
        // ADD_FAILURE records the error and goes on, so the trigger is still dropped below and
        // cannot disturb later tests.
        ADD_FAILURE() << "a gravação deveria falhar";
    } catch (const EGravacaoConfiguracao &e) {
        EXPECT_EQ(e.chave(), QStringLiteral("NFCE_DIAS_TROCA"));
        EXPECT_TRUE(e.mensagem().startsWith(
            QStringLiteral("Não foi possível gravar a configuração NFCE_DIAS_TROCA")));
    }
    executa(QStringLiteral("drop trigger TB_PARAMETRO_TESTE"));
    executa(QStringLiteral("drop exception E_TESTE_CONFIG"));
    EXPECT_EQ(coluna(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'NFCE_AMBIENTE'")),
              QStringLiteral("2"));
    // Compared byte for byte: even a rewrite that kept QTD=S but changed the layout would fail.
    EXPECT_EQ(le(arquivos.estacao), QByteArray("[CAIXA]\r\nQTD=S\r\n"));
}

TEST(NormalizacaoConfiguracao, ValoresLidos)
{
    struct Caso
    {
        const char *id;
        const char *lido;
        const char *esperado;
    };
    // Unreadable text falls back to the key's default, so "x" gives "S" for NFCE_IMPRIME_NFCE and
    // "15" for NFCE_DIAS_TROCA. Flags are case-sensitive, a small "s" counting as off, while
    // options are raised to capitals. For the drawer time, 999 is cut to 250 but 0 becomes the
    // default 50.
    const Caso casos[] = {{"NFCE_IMPRIME_NFCE", "", "S"},
                          {"NFCE_IMPRIME_NFCE", "x", "S"},
                          {"NFCE_IMPRIME_NFCE", "N", "N"},
                          {"TETO_ECF", "s", "N"},
                          {"TETO_ECF", "S", "S"},
                          {"NFCE_TEF_REDUZIDO", "", "1"},
                          {"NFCE_TEF_REDUZIDO", "abc", "1"},
                          {"NFCE_TEF_REDUZIDO", "0", "0"},
                          {"SAT_SEM_INTEGRADOR", "-1", "-1"},
                          {"SAT_SEM_INTEGRADOR", "", "0"},
                          {"NFCE_CONS_RESERVA_ESTOQUE", "7", "0"},
                          {"NFCE_CONS_RESERVA_ESTOQUE", "2", "2"},
                          {"TIPO_PESQUISA_FISCAL", "começando", "COMEÇANDO"},
                          {"TIPO_ETIQUETA_BALANCA", "prc", "PRC"},
                          {"GAVETA/NFCE_GAVETA_OFF", "0", "50"},
                          {"GAVETA/NFCE_GAVETA_OFF", "999", "250"},
                          {"NFCE_DIAS_TROCA", "x", "15"},
                          {"LIMITE_SANGRIA", "1500", "1500,00"},
                          {"LIMITE_SANGRIA", "abc", "0,00"},
                          {"CAIXA/MENSAGEM", "a||b||c", "a\nb\nc"}};
    for (const Caso &c : casos) {
        const TChaveConfiguracao *k = ChaveConfiguracao(QString::fromUtf8(c.id));
        // Stops at an unknown id before the pointer is followed on the next line.
        ASSERT_NE(k, nullptr) << c.id;
        EXPECT_EQ(NormalizaValor(*k, QString::fromUtf8(c.lido)), QString::fromUtf8(c.esperado))
            << c.id << " " << c.lido;
    }
    // The way back from the last row above: "\r\n" and "\n" both become one "||", with no stray
    // "\r" left.
    EXPECT_EQ(JuntaLinhasMensagem(QStringLiteral("a\r\nb\nc")), QStringLiteral("a||b||c"));
}

TEST(CamposTelaVenda, GravacaoDefineOsCampos)
{
    // Starts from an empty set of values, with no load, so the fields can depend only on what is
    // set here.
    TValoresConfiguracao v;
    v.liga(QStringLiteral("CAIXA/BALANCA"), true);
    v.liga(QStringLiteral("CAIXA/SOLICITAVENDEDOR"), true);
    v.liga(QStringLiteral("NFCE_BRASK_CONTROLE_MESA"), true);
    v.liga(QStringLiteral("NFCE_IMPRIME_NFCE"), false);
    v.liga(QStringLiteral("NFCE_CONSIDERA_SERVICO_DAV"), true);
    v.define(QStringLiteral("TIPO_ETIQUETA_BALANCA"), QStringLiteral("PRC"));
    TCamposTelaVenda campos;
    // The employee is set before the call because it is copied from there: 12 must reappear in
    // iIDUltimoVendedor.
    campos.idFuncionarioAtual = 12;
    AplicaCamposTelaVenda(v, campos);
    EXPECT_TRUE(campos.bBalanca);
    EXPECT_EQ(campos.iIDUltimoVendedor, 12);
    EXPECT_FALSE(campos.bControleMesa); // not in restaurant mode
    EXPECT_FALSE(campos.bImprimir_NFCe);
    EXPECT_EQ(campos.sImportarServicos, QStringLiteral("S"));
    EXPECT_EQ(campos.sPadrao_EtiquetaBal, QStringLiteral("PRC"));
    campos.bModoRestaurante = true;
    // Applied again to the same struct with the mode now on: table control needs both the setting
    // and restaurant mode, and is worked out anew on this call.
    AplicaCamposTelaVenda(v, campos);
    EXPECT_TRUE(campos.bControleMesa);
}

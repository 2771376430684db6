/*
 * Checks the rules and records behind the settings form: interest rates, option encodings, SMTP
 * checks, backup times, consultation types, purchase order statuses, accounts, station printers
 * and the scale. Tests of plain functions use TEST and need no database, while those that touch
 * tables or the station's files build on the shared fixture. These mostly put rows or ini keys in
 * place, run the function and read the result back, often by plain SQL or QSettings so that the
 * stored form is checked as well.
 */
#include "settings_fixture.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "backoffice/settings/charging_rules.h"
#include "backoffice/settings/scale_settings.h"
#include "backoffice/settings/settings_records.h"
#include "backoffice/settings/settings_save.h"
#include "backoffice/settings/station_printers.h"
#include "platform/core/field_type.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

// --- interest ---

TEST(SettingsChargingRules, RateConversionsFromTheDailyRate)
{
    struct Caso
    {
        bool simples;
        bool mesCheio;
        double mensal;
        double anual;
    };
    // Compound cases work out as (1.001^n - 1) * 100. With mesCheio off, n is 21 for the month and
    // 252 for the year, giving 2.121134 and 28.643404; with it on, 30 and 360 give 3.043909 and
    // 43.307161. Simple interest is 0.1 * 30 and 0.1 * 360 in both cases.
    for (const Caso &c : {Caso{false, false, 2.121134, 28.643404}, Caso{false, true, 3.043909, 43.307161},
                          Caso{true, false, 3.0, 36.0}, Caso{true, true, 3.0, 36.0}}) {
        SCOPED_TRACE(testing::Message() << "simples " << c.simples << " mesCheio " << c.mesCheio);
        const TTaxasJuros t =
            TaxasPelaDiaria(0.1, c.simples, DiasMesJuros(c.mesCheio), DiasAnoJuros(c.mesCheio));
        EXPECT_NEAR(t.diaria, 0.1, 1e-12);
        // The expected rates are written with six decimals, so half a unit of the last one is the
        // tolerance.
        EXPECT_NEAR(t.mensal, c.mensal, 5e-7);
        EXPECT_NEAR(t.anual, c.anual, 5e-7);
    }
}

TEST(SettingsChargingRules, MonthlyAndAnnualRatesLeadBackToTheSameDailyRate)
{
    for (const bool simples : {false, true}) {
        for (const bool mesCheio : {false, true}) {
            const int mes = DiasMesJuros(mesCheio), ano = DiasAnoJuros(mesCheio);
            // The monthly and annual rates derived from 0.25 a day go back in through the other
            // two entry points. If one of the three used another day count or formula, the daily
            // rate would not return to 0.25.
            const TTaxasJuros base = TaxasPelaDiaria(0.25, simples, mes, ano);
            const TTaxasJuros pelaMensal = TaxasPelaMensal(base.mensal, simples, mes, ano);
            const TTaxasJuros pelaAnual = TaxasPelaAnual(base.anual, simples, mes, ano);
            EXPECT_NEAR(pelaMensal.diaria, 0.25, 1e-9);
            EXPECT_NEAR(pelaMensal.anual, base.anual, 1e-9);
            EXPECT_NEAR(pelaAnual.diaria, 0.25, 1e-9);
            EXPECT_NEAR(pelaAnual.mensal, base.mensal, 1e-9);
        }
    }
    // Simple interest ignores the business-day option: a monthly 3 % is 0,1 % a day by 30 days.
    EXPECT_NEAR(TaxasPelaMensal(3, true, 21, 252).diaria, 0.1, 1e-12);
    EXPECT_NEAR(TaxasPelaAnual(36, true, 21, 252).mensal, 3, 1e-12);
    // A zero rate has to stay zero, since 1 raised to any power is still 1.
    EXPECT_NEAR(ConverteTaxaComposta(0, 1, 252), 0, 1e-12);
}

TEST(SettingsChargingRules, EncodingsOfTheOptionsThatAreNotPlainFlags)
{
    // The limit itself is allowed: exactly 2.0 gives an empty text, and only a higher fine gives
    // the notice.
    EXPECT_EQ(AvisoMulta(2.5), QStringLiteral("O Código do Consumidor prevê um máximo de 2% para multa."));
    EXPECT_EQ(AvisoMulta(2.0), QString());
    // Two flags are folded into one stored letter: A for the first, P for the second and F when
    // neither is set.
    EXPECT_EQ(GravaVencimentoDiaUtil(true, false), QStringLiteral("A"));
    EXPECT_EQ(GravaVencimentoDiaUtil(false, true), QStringLiteral("P"));
    EXPECT_EQ(GravaVencimentoDiaUtil(false, false), QStringLiteral("F"));
    // A blank limit is stored as 100, and the space before a typed number is trimmed.
    EXPECT_EQ(GravaLimiteDescontoRecebimento(QStringLiteral("  ")), QStringLiteral("100"));
    EXPECT_EQ(GravaLimiteDescontoRecebimento(QStringLiteral(" 15")), QStringLiteral("15"));
    // The switch and its number share one stored value. Switched off writes 0 whatever the number
    // is, and both "0" and an empty text read back as 0, so off needs no key of its own.
    EXPECT_EQ(GravaBloqueioVendaPrazo(true, 12), QStringLiteral("12"));
    EXPECT_EQ(GravaBloqueioVendaPrazo(false, 12), QStringLiteral("0"));
    EXPECT_EQ(LeBloqueioVendaPrazo(QStringLiteral("12")), 12);
    EXPECT_EQ(LeBloqueioVendaPrazo(QStringLiteral("0")), 0);
    EXPECT_EQ(LeBloqueioVendaPrazo(QString()), 0);
    EXPECT_EQ(ContasParametrizacoes().size(), 17);
}

TEST(SettingsChargingRules, SmtpChecksStopAtTheFirstFailureInTheirOrder)
{
    // A configuration that passes every check. Each case changes a copy of it, so the failure
    // reported can come only from that change. The copy address is empty here, which is accepted,
    // though a filled one must be a valid address.
    const TConfiguracaoSMTP bom{QStringLiteral("loja@exemplo.com.br"),
                                QString(),
                                QStringLiteral("smtp.exemplo.com"),
                                QStringLiteral("587"),
                                QStringLiteral("loja"),
                                QStringLiteral("segredo")};
    struct Caso
    {
        const char *nome;
        std::function<void(TConfiguracaoSMTP &)> muda;
        QString mensagem;
        QString controle;
    };
    const QString email = QStringLiteral("E-mail inválido.");
    const QString senha = QStringLiteral("A senha deve ter entre 4 e até 20 caracteres.");
    // The first case spoils all six fields and must still name the sender, which shows that the
    // sender is checked first and that later failures are not reported. The other cases spoil one
    // field each.
    const QList<Caso> casos = {
        {"everything bad",
         [](TConfiguracaoSMTP &c) { c = {QStringLiteral("x"), QStringLiteral("y"), {}, {}, {}, {}}; }, email,
         QStringLiteral("edtFrom")},
        {"copy", [](TConfiguracaoSMTP &c) { c.copia = QStringLiteral("sem-arroba"); }, email,
         QStringLiteral("edtEmailCopy")},
        {"server of 4", [](TConfiguracaoSMTP &c) { c.servidor = QStringLiteral("smtp"); },
         QStringLiteral("Informe o servidor SMTP."), QStringLiteral("edtSMTP_Host")},
        {"port of 1", [](TConfiguracaoSMTP &c) { c.porta = QStringLiteral("5"); },
         QStringLiteral("Porta inválida."), QStringLiteral("edtPort")},
        {"blank user", [](TConfiguracaoSMTP &c) { c.usuario = QStringLiteral("   "); },
         QStringLiteral("Usuário inválido."), QStringLiteral("edtUser")},
        {"password of 3", [](TConfiguracaoSMTP &c) { c.senha = QStringLiteral("abc"); }, senha,
         QStringLiteral("edtPaswd")},
        {"password of 21", [](TConfiguracaoSMTP &c) { c.senha = QString(21, QLatin1Char('a')); }, senha,
         QStringLiteral("edtPaswd")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TConfiguracaoSMTP config = bom;
        c.muda(config);
        const auto falha = ValidaConfiguracaoSMTP(config);
        ASSERT_TRUE(falha.has_value());
        EXPECT_EQ(falha->mensagem, c.mensagem);
        // The name of the control goes with the message, so both have to match; the e-mail text
        // alone would not tell the sender from the copy address.
        EXPECT_EQ(falha->controle, c.controle);
    }
    EXPECT_FALSE(ValidaConfiguracaoSMTP(bom).has_value());
    TConfiguracaoSMTP limites = bom;
    // Both ends of the password range are valid: 20 and 4 characters pass here, while 21 and 3
    // fail in the cases above.
    limites.senha = QString(20, QLatin1Char('a'));
    EXPECT_FALSE(ValidaConfiguracaoSMTP(limites).has_value());
    limites.senha = QStringLiteral("abcd");
    EXPECT_FALSE(ValidaConfiguracaoSMTP(limites).has_value());

    // The fields count as complete when all are blank or all are filled. A mixture is incomplete,
    // and a field holding only spaces counts as blank.
    EXPECT_TRUE(CamposEmailCompletos({QString(), QStringLiteral(" "), QString()}));
    EXPECT_TRUE(CamposEmailCompletos({QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_FALSE(
        CamposEmailCompletos({QStringLiteral("a"), QStringLiteral("  "), QString(), QString(), QString()}));
}

// --- backup schedule ---

TEST(SettingsBackupSchedule, TypedTimesAreCheckedBeforeTheyAreAdded)
{
    const QList<THorarioCopiaProgramada> existentes = {{QStringLiteral("08:00"), 0}};
    QString forma;
    // An untouched edit mask, with or without its underscores, counts as nothing typed and gets
    // another message than a malformed time.
    EXPECT_EQ(ValidaHorarioBackup(QStringLiteral("__:__"), existentes),
              QStringLiteral("Informe um horário!"));
    EXPECT_EQ(ValidaHorarioBackup(QStringLiteral(":"), existentes), QStringLiteral("Informe um horário!"));
    EXPECT_EQ(ValidaHorarioBackup(QStringLiteral("25:00"), existentes),
              QStringLiteral("Informe um horário válido!"));
    EXPECT_EQ(ValidaHorarioBackup(QStringLiteral("12:7_"), existentes),
              QStringLiteral("Informe um horário válido!"));
    EXPECT_EQ(ValidaHorarioBackup(QStringLiteral("08:00"), existentes),
              QStringLiteral("Horário já configurado!"));
    // An empty text means that the time may be added. Only then is the optional output looked at
    // here.
    EXPECT_EQ(ValidaHorarioBackup(QStringLiteral("23:59"), existentes, &forma), QString());
    EXPECT_EQ(forma, QStringLiteral("23:59"));
    // A blank first digit of the hour is filled with zero, so "_7:05" comes back as "07:05", the
    // same form as the times on the list. A blank last digit, as in "12:7_" above, is refused.
    EXPECT_EQ(ValidaHorarioBackup(QStringLiteral("_7:05"), existentes, &forma), QString());
    EXPECT_EQ(forma, QStringLiteral("07:05"));
    // With true the notice ends by asking that open work be saved; with false only the restart
    // notice is given, compared here in full.
    EXPECT_TRUE(AvisoHorarioInserido(true).endsWith(
        QStringLiteral("Garanta que todos seus trabalhos estejam salvos!")));
    EXPECT_EQ(AvisoHorarioInserido(false),
              QStringLiteral("Feche o sistema e abra novamente para que as alterações sejam aplicadas."));
}

// Adds nothing to the fixture. It gives these tests a suite name of their own, as GoogleTest ties
// each suite to one fixture class.
class SettingsRecordsTest : public SettingsTest
{
};

TEST_F(SettingsRecordsTest, TheSaveUpsertsEveryTimeOnHoraAndDeletesRunAtOnce)
{
    exec(QStringLiteral(
        "insert into TB_BACKUP (HORA, SHUTDOWN, DATA_EXEC) values ('08:00', 0, '2026-01-02')"));
    TGravacaoParametrizacoes g;
    g.horariosBackup = {{QStringLiteral("08:00"), 1}, {QStringLiteral("12:30"), 0}};
    ASSERT_EQ(GravaParametrizacoes(conexao(), g), QString());
    // The same save runs twice: the second run finds both times stored and has to update them,
    // neither failing nor adding rows. In the first run 08:00 was there already, with SHUTDOWN 0,
    // and 12:30 was new.
    ASSERT_EQ(GravaParametrizacoes(conexao(), g), QString());
    EXPECT_EQ(LeHorariosBackup(conexao()), g.horariosBackup);
    // The thread's date of the last run stays with the row.
    EXPECT_EQ(le(QStringLiteral("select DATA_EXEC from TB_BACKUP where HORA = '08:00'")),
              QStringLiteral("02/01/2026"));
    // Deleting does not wait for a save; the count straight afterwards already shows the row gone.
    ExcluiHorarioBackup(conexao(), QStringLiteral("08:00"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_BACKUP")), 1);
    ExcluiHorariosBackup(conexao());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_BACKUP")), 0);
}

TEST_F(SettingsRecordsTest, BackupKeysBelongToTheEmployeeOnlyWhenHeHasHisOwnRow)
{
    exec(
        QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values "
                       "(gen_id(GEN_TB_PARAMETRO_ID, 1), 'BACKUP_PARAM1', '/copias/joao', 4)"));
    // Ownership is decided key by key. Employee 4 has his own BACKUP_PARAM1 and owns it, but has
    // no BACKUP_NOME1, so that key falls back to 0, the shared row, as does any key of employee 5
    // here.
    EXPECT_EQ(DonoParametro(conexao(), QStringLiteral("BACKUP_PARAM1"), 4), 4);
    EXPECT_EQ(DonoParametro(conexao(), QStringLiteral("BACKUP_PARAM1"), 5), 0);
    EXPECT_EQ(DonoParametro(conexao(), QStringLiteral("BACKUP_NOME1"), 4), 0);
    EXPECT_EQ(DonoParametro(conexao(), QStringLiteral("BACKUP_PARAM1"), 0), 0);

    TGravacaoParametrizacoes g;
    // The last member names the owner of the row to write. With 4 the employee's row is updated,
    // and no shared row may appear beside it, which the last check confirms.
    g.valores = {{QStringLiteral("BACKUP_PARAM1"), QStringLiteral("/novo"), QString(), 4}};
    ASSERT_EQ(GravaParametrizacoes(conexao(), g), QString());
    EXPECT_EQ(le(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'BACKUP_PARAM1' and "
                                "ID_FUNCIONARIO = 4")),
              QStringLiteral("/novo"));
    EXPECT_EQ(parametro(QStringLiteral("BACKUP_PARAM1")), QStringLiteral("<nenhum>"));
}

TEST_F(SettingsRecordsTest, ConsultationTypesToggleAtOnceAndSaveOnlyActiveOrInactive)
{
    exec(QStringLiteral(
        "insert into TB_SPC_CAD_CONSULTAS_SIS (ID_CAD_CONSULTA, DESCRICAO, STATUS, ID_ORIGEM) values "
        "(10, 'SPC MIX', 'A', 2)"));
    exec(QStringLiteral(
        "insert into TB_SPC_CAD_CONSULTAS_SIS (ID_CAD_CONSULTA, DESCRICAO, STATUS, ID_ORIGEM) values "
        "(11, 'SPC PLUS', 'X', 2)"));
    exec(QStringLiteral(
        "insert into TB_SPC_CAD_CONSULTAS_SIS (ID_CAD_CONSULTA, DESCRICAO, STATUS, ID_ORIGEM) values "
        "(12, 'OUTRA ORIGEM', 'A', 1)"));
    // Only rows with ID_ORIGEM 2 are listed, so 12 is left out and has to keep its status
    // throughout.
    QList<TTipoConsultaSPC> tipos = ListaTiposConsultaSPC(conexao());
    ASSERT_EQ(tipos.size(), 2);
    EXPECT_EQ(tipos.at(1).status, QStringLiteral("X"));
    // The caller passes the status it shows and gets the opposite one back; the table is changed
    // at once, with no save.
    EXPECT_EQ(AlternaTipoConsultaSPC(conexao(), 10, QStringLiteral("A")), QStringLiteral("I"));
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_SPC_CAD_CONSULTAS_SIS where ID_CAD_CONSULTA = 10")),
              QStringLiteral("I"));
    EXPECT_EQ(AlternaTipoConsultaSPC(conexao(), 10, QStringLiteral("I")), QStringLiteral("A"));

    TGravacaoParametrizacoes g;
    g.gravaTiposConsultaSPC = true;
    // This list was read before the toggles and holds A for 10 and X for 11. The save keeps A and
    // turns X, which is neither A nor I, into I. With the untouched 12 the statuses joined by id
    // read A, I, A.
    g.tiposConsultaSPC = tipos;
    ASSERT_EQ(GravaParametrizacoes(conexao(), g), QString());
    EXPECT_EQ(le(QStringLiteral(
                  "select list(STATUS, '') from (select STATUS from TB_SPC_CAD_CONSULTAS_SIS order by "
                  "ID_CAD_CONSULTA)")),
              QStringLiteral("AIA"));
}

TEST_F(SettingsRecordsTest, ARefusedConsultationTypeWritesNothingAndNamesTheTable)
{
    exec(QStringLiteral(
        "insert into TB_SPC_CAD_CONSULTAS_SIS (ID_CAD_CONSULTA, DESCRICAO, STATUS, ID_ORIGEM) values "
        "(10, 'SPC MIX', 'A', 2)"));
    // Refuses every update of the table, so the save fails on the consultation types and not on
    // the key sent with them.
    recusa(QStringLiteral("TG_TESTE_RECUSA_SPC"), QStringLiteral("TB_SPC_CAD_CONSULTAS_SIS"),
           QStringLiteral("update"), QStringLiteral("1 = 1"));
    TGravacaoParametrizacoes g;
    g.valores = {{QStringLiteral("SPC_USUARIO"), QStringLiteral("LOJA"), QString(), 0}};
    g.gravaTiposConsultaSPC = true;
    g.tiposConsultaSPC = {{10, QStringLiteral("SPC MIX"), QStringLiteral("I")}};
    const QString falha = GravaParametrizacoes(conexao(), g);
    EXPECT_TRUE(
        falha.startsWith(QStringLiteral("Não foi possível gravar na tabela de parâmetros de consulta SPC.")))
        << falha.toStdString();
    // Nothing refuses this key by itself, so its absence shows that keys and consultation types
    // are written together or not at all.
    EXPECT_EQ(parametro(QStringLiteral("SPC_USUARIO")), QStringLiteral("<nenhum>"));
}

TEST_F(SettingsRecordsTest, SystemStatusesStayAndUserStatusesGoUnlessInUse)
{
    // The fixture does not empty this table: the seven system statuses must be there beforehand,
    // and the test has to remove whatever it adds.
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_PED_COMPRA_STATUS where ID_STATUS between 1 and 7")),
        7);
    // Status 5 is one of the system's seven, so changing and deleting it both answer Padrao and
    // leave the row in place.
    EXPECT_EQ(AlteraStatusOrdemCompra(conexao(), 5, QStringLiteral("OUTRO"), true), TResultadoStatus::Padrao);
    EXPECT_EQ(ExcluiStatusOrdemCompra(conexao(), 5), TResultadoStatus::Padrao);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_PED_COMPRA_STATUS where ID_STATUS = 5")), 1);

    int id = 0;
    ASSERT_EQ(IncluiStatusOrdemCompra(conexao(), QStringLiteral("EM COTAÇÃO"), false, &id),
              TResultadoStatus::Gravado);
    // Statuses added by users are numbered above the system's seven; the exact id is left open.
    EXPECT_GE(id, 8);
    EXPECT_EQ(
        le(QStringLiteral("select RESERVA || STATUS from TB_PED_COMPRA_STATUS where ID_STATUS = %1").arg(id)),
        QStringLiteral("SI"));
    // The description alone makes a duplicate; passing the other status flag does not help.
    EXPECT_EQ(IncluiStatusOrdemCompra(conexao(), QStringLiteral("EM COTAÇÃO"), true),
              TResultadoStatus::Duplicado);
    EXPECT_EQ(AlteraStatusOrdemCompra(conexao(), id, QStringLiteral("COTANDO"), true),
              TResultadoStatus::Gravado);
    EXPECT_EQ(le(QStringLiteral("select DESCRICAO || STATUS from TB_PED_COMPRA_STATUS where ID_STATUS = %1")
                     .arg(id)),
              QStringLiteral("COTANDOA"));

    // A row that refers to the status keeps it.
    conexao().executeImmediate(QStringLiteral(
        "create table TESTE_ORDEM_STATUS (ID integer not null primary key, STATUS_ID integer references "
        "TB_PED_COMPRA_STATUS (ID_STATUS))"));
    exec(QStringLiteral("insert into TESTE_ORDEM_STATUS (ID, STATUS_ID) values (1, %1)").arg(id));
    // The foreign key makes the database refuse the delete, and the caller gets EmUso as an
    // ordinary result instead of an exception.
    EXPECT_EQ(ExcluiStatusOrdemCompra(conexao(), id), TResultadoStatus::EmUso);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_PED_COMPRA_STATUS where ID_STATUS = %1").arg(id)),
              1);
    exec(QStringLiteral("delete from TESTE_ORDEM_STATUS"));
    EXPECT_EQ(ExcluiStatusOrdemCompra(conexao(), id), TResultadoStatus::Gravado);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_PED_COMPRA_STATUS where ID_STATUS = %1").arg(id)),
              0);
    // The fixture drops only the triggers it noted, so the test must drop its own table; otherwise
    // the create statement would fail on the next run against the same database.
    conexao().executeImmediate(QStringLiteral("drop table TESTE_ORDEM_STATUS"));
}

TEST_F(SettingsRecordsTest, TheAccountListHoldsTheActiveAnalyticAccountsByCode)
{
    const QList<TContaAnalitica> contas = ListaContasAnaliticas(conexao());
    // No account is inserted here: the rows come with the test database, and an empty list would
    // make the loop below pass without checking anything.
    ASSERT_FALSE(contas.isEmpty());
    for (int i = 0; i < contas.size(); ++i) {
        // A full code such as 1.01.01.01.01 has 13 characters; shorter ones belong to higher
        // levels and must not be listed.
        EXPECT_GE(contas.at(i).codigo.size(), 13) << contas.at(i).codigo.toStdString();
        if (i > 0) {
            // Strictly ascending, so a code that appears twice fails as well.
            EXPECT_LT(contas.at(i - 1).codigo, contas.at(i).codigo);
        }
    }
    EXPECT_TRUE(std::any_of(contas.begin(), contas.end(), [](const TContaAnalitica &c) {
        return c.id == 5 && c.codigo == QLatin1String("1.01.01.01.01");
    }));
}

// --- station printers ---

TEST_F(SettingsRecordsTest, ThreePrintersOnANewStationFillSectionsOneToThree)
{
    const QString arquivo = shared::ArquivoIniLocal;
    const QList<TImpressoraSistema> sistema = {
        {QStringLiteral("Laser"), QStringLiteral("ipp://srv/laser")},
        {QStringLiteral("Bematech"), QStringLiteral("usb://Bematech/MP4200")},
        {QStringLiteral("PDF"), QString()}};
    ASSERT_TRUE(CriaSecoesImpressoras(arquivo, sistema));
    EXPECT_FALSE(CriaSecoesImpressoras(arquivo, sistema)); // the station is set up already
    // Read with QSettings directly, so the section and key names in the file are checked apart
    // from the module's own reader.
    QSettings ini(arquivo, QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("Impressora 02/Nome")).toString(), QStringLiteral("Bematech"));
    EXPECT_EQ(ini.value(QStringLiteral("Impressora 02/Porta")).toString(),
              QStringLiteral("usb://Bematech/MP4200"));
    for (int n = 4; n <= 20; ++n) {
        // The key is tested for presence as well as for its value, because value() gives an empty
        // string for a missing key too.
        EXPECT_TRUE(ini.contains(SecaoImpressora(n) + QStringLiteral("/Nome"))) << n;
        EXPECT_EQ(ini.value(SecaoImpressora(n) + QStringLiteral("/Nome")).toString(), QString()) << n;
    }
    // Sections with an empty name are skipped, so only 3 of the 20 come back.
    const QList<TImpressoraLocal> lista = LeImpressorasLocais(arquivo);
    ASSERT_EQ(lista.size(), 3);
    // A printer seen for the first time gets the type Outra, 0 and S, and its empty port stays
    // empty.
    EXPECT_EQ(lista.at(2), (TImpressoraLocal{3, QStringLiteral("Outra"), QStringLiteral("PDF"), QString(), 0,
                                             QStringLiteral("S")}));
    EXPECT_EQ(SecaoImpressora(1), QStringLiteral("Impressora 01"));
}

TEST(SettingsStationPrinters, ARebuildKeepsWhatItKnewByNameAndDropsWhatIsGone)
{
    const QList<TImpressoraLocal> anteriores = {
        {1, QStringLiteral("Laser"), QStringLiteral("Escritorio"), QStringLiteral("ipp://a"), 0,
         QStringLiteral("S")},
        {2, kTipoMiniImpressora, QStringLiteral("Caixa"), QStringLiteral("usb://b"), -5, QStringLiteral("N")},
        {3, QStringLiteral("Matricial"), QStringLiteral("Removida"), QString(), 3, QStringLiteral("S")}};
    const QList<TImpressoraLocal> nova =
        ReconstroiImpressoras(anteriores, {{QStringLiteral("Nova"), QStringLiteral("ipp://n")},
                                           {QStringLiteral("Caixa"), QStringLiteral("usb://b2")},
                                           {QStringLiteral("Escritorio"), QStringLiteral("ipp://a")}});
    ASSERT_EQ(nova.size(), 3);
    EXPECT_EQ(nova.at(0), (TImpressoraLocal{1, kTipoOutra, QStringLiteral("Nova"), QStringLiteral("ipp://n"),
                                            0, QStringLiteral("S")}));
    EXPECT_EQ(nova.at(1), (TImpressoraLocal{2, kTipoMiniImpressora, QStringLiteral("Caixa"),
                                            QStringLiteral("usb://b2"), -5, QStringLiteral("N")}));
    EXPECT_EQ(nova.at(2).codigo, 3);
    EXPECT_EQ(nova.at(2).tipo, QStringLiteral("Laser"));
    QList<TImpressoraSistema> muitas;
    // More printers than the station can hold, so that the list has to be cut at the maximum.
    for (int i = 0; i < 25; ++i)
        muitas.append({QStringLiteral("P%1").arg(i), QString()});
    EXPECT_EQ(ReconstroiImpressoras({}, muitas).size(), kMaxImpressorasLocais);
}

TEST_F(SettingsRecordsTest, WritingTheListEmptiesTheSectionsOfPrintersThatAreGone)
{
    const QString arquivo = shared::ArquivoIniLocal;
    CriaSecoesImpressoras(arquivo,
                          {{QStringLiteral("A"), {}}, {QStringLiteral("B"), {}}, {QStringLiteral("C"), {}}});
    // B moves from section 2 to section 1. Sections 2 and 3 must be blanked in the same write, or
    // the reader would still return the old B and C.
    GravaImpressorasLocais(arquivo, {{1, kTipoMiniImpressora, QStringLiteral("B"), QStringLiteral("usb://b"),
                                      7, QStringLiteral("N")}});
    const QList<TImpressoraLocal> lista = LeImpressorasLocais(arquivo);
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista.at(0), (TImpressoraLocal{1, kTipoMiniImpressora, QStringLiteral("B"),
                                             QStringLiteral("usb://b"), 7, QStringLiteral("N")}));

    QHash<QString, int> escolhas = LeEscolhasImpressao(arquivo);
    // Each known choice has an entry in the map, which lets the whole map be compared after
    // writing.
    EXPECT_EQ(escolhas.size(), EscolhasImpressao().size());
    escolhas[QStringLiteral("DAV_OS_80MM")] = 2;
    escolhas[QStringLiteral("RECIBO")] = 0;
    GravaEscolhasImpressao(arquivo, escolhas);
    QSettings ini(arquivo, QSettings::IniFormat);
    // The names in the map are not those of the file: DAV_OS_80MM is stored under
    // DAV_OS/Impressora80mm and RECIBO under Recibo/Impressora. A choice of 0 is written like any
    // other number.
    EXPECT_EQ(ini.value(QStringLiteral("DAV_OS/Impressora80mm")).toString(), QStringLiteral("2"));
    EXPECT_EQ(ini.value(QStringLiteral("Recibo/Impressora")).toString(), QStringLiteral("0"));
    EXPECT_EQ(LeEscolhasImpressao(arquivo), escolhas);
}

// --- scale ---

TEST_F(SettingsRecordsTest, OldIndexesOfTheScaleBecomeNumbersAndNenhumaSurvives)
{
    const QString arquivo = ArquivoConfigBalanca();
    EXPECT_EQ(arquivo, shared::PastaLocal + QStringLiteral("BalancaFsc.ini"));
    EXPECT_EQ(LeConfigBalanca(arquivo), TConfigBalanca()); // no file: the defaults
    auto grava = [&](const char *chave, const QVariant &valor) {
        shared::GravaParametroIni(arquivo, QStringLiteral("BALANCA"), QString::fromLatin1(chave),
                                  platform::ftString, valor.toString());
    };
    // Hides the fixture's le inside this test: this one reads a key of the scale's file, not a
    // query.
    auto le = [&](const char *chave) {
        return shared::LeParametroIni(arquivo, QStringLiteral("BALANCA"), QString::fromLatin1(chave),
                                      platform::ftString, QString())
            .toString();
    };
    // Positions in a list, not values: here 6 means 9600 bits per second and 2 means 7 data bits.
    // Reading converts them and also rewrites the file, as the two checks on le below show, so the
    // conversion is not applied twice.
    grava("BITS POR SEGUNDO", 6);
    grava("BITS DE DADOS", 2);
    // Model 0 is a choice of its own and must not be taken for a missing value, neither here nor
    // in the round trip below.
    grava("BALANCA", 0);
    grava("PORTA", QStringLiteral("/dev/ttyUSB0"));
    // The space before the S is ignored, and the option still counts as on.
    grava("GRAVAR_LOG", QStringLiteral(" S"));
    const TConfigBalanca lida = LeConfigBalanca(arquivo);
    EXPECT_EQ(lida.velocidade, 9600);
    EXPECT_EQ(lida.bitsDados, 7);
    EXPECT_EQ(lida.modelo, 0);
    EXPECT_EQ(lida.porta, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_TRUE(lida.gravarLog);
    EXPECT_EQ(le("BITS POR SEGUNDO"), QStringLiteral("9600"));
    EXPECT_EQ(le("BITS DE DADOS"), QStringLiteral("7"));
    TConfigBalanca gravar;
    gravar.modelo = 0;
    gravar.porta = QStringLiteral("COM3");
    gravar.velocidade = 19200;
    // Parity, stop bits and flow control get different numbers, so a field read from another one's
    // key would show.
    gravar.paridade = 2;
    gravar.bitsParada = 1;
    gravar.controleFluxo = 3;
    GravaConfigBalanca(arquivo, gravar);
    EXPECT_EQ(LeConfigBalanca(arquivo), gravar);
    EXPECT_EQ(ModelosBalanca().size(), 35);
    // Checked together with the count, since an entry inserted or removed earlier in the list
    // would shift the last one.
    EXPECT_EQ(ModelosBalanca().at(34), QStringLiteral("WeighTRUTest"));
}

TEST(SettingsScale, SerialPortsAreTheTtySAndUsbDevicesPresent)
{
    QTemporaryDir dev;
    ASSERT_TRUE(dev.isValid());
    // Plain files are enough, because ports are picked by name. Of these, tty1 and sda must be
    // left out.
    for (const char *nome : {"ttyS10", "ttyS2", "ttyUSB0", "ttyACM1", "tty1", "sda"}) {
        QFile f(dev.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString p = dev.path() + QLatin1Char('/');
    // Numbers are ordered by value, so ttyS2 comes before ttyS10, which a plain text sort would
    // reverse. The groups come as ttyS, ttyUSB and ttyACM, not alphabetically.
    EXPECT_EQ(PortasSeriaisSistema(dev.path()),
              (QStringList{p + QStringLiteral("ttyS2"), p + QStringLiteral("ttyS10"),
                           p + QStringLiteral("ttyUSB0"), p + QStringLiteral("ttyACM1")}));
}

} // namespace
} // namespace tavil::test

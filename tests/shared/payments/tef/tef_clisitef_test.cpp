#include <atomic>
#include <thread>

#include <QRegularExpression>

#include "platform/core/cp1252.h"

#include <gtest/gtest.h>

#include "clisitef_ambiente.h"

using namespace tavil;
using namespace tavil::shared::tef;
using tavil::test::AmbienteCliSiTef;
using tavil::test::HostCliSiTef;
using tavil::test::PastaCliSiTef;

namespace {

// The component with its CliSiTef gestor on the stand-in, the host installed.
struct CliSiTef
{
    // Prepares the component without touching the library: `Inicializa` is a separate step so that
    // a test can still change settings or the script first. `gestor` points into `tef`, which owns
    // it, and the cast holds because `gpCliSiTef` selects that class.
    explicit CliSiTef(AmbienteCliSiTef &amb) : amb(amb)
    {
        tef.SetPathBackup(amb.temporario.filePath(QStringLiteral("backup")));
        tef.SetArqLOG(amb.log);
        host.Instala(tef);
        gestor = static_cast<TFscTEFDCliSiTef *>(tef.Gestor(gpCliSiTef));
        gestor->SetPathDLL(PastaCliSiTef());
        gestor->EnderecoIP = QStringLiteral("127.0.0.1");
        gestor->CodigoLoja = QStringLiteral("00000000");
        gestor->NumeroTerminal = QStringLiteral("SE000001");
        gestor->SetDocumentoFiscal(QStringLiteral("123456"));
    }
    void Inicializa() { tef.Inicializar(gpCliSiTef); }
    // A sale of `total` waiting for its payment.
    bool Pagamento(platform::Currency total)
    {
        // The sale's subtotal is made equal to the payment, so one payment covers the whole sale.
        host.subtotal = total;
        return tef.CRT(total, QStringLiteral("01"), QStringLiteral("123456"));
    }

    AmbienteCliSiTef &amb;
    TFscTEFD tef;
    HostCliSiTef host;
    TFscTEFDCliSiTef *gestor = nullptr;
};

// A card payment's dialogue: a message, the credit/debit menu, the result fields and both receipts.
// The transaction's date on the receipt: the day before today, so it is always within the days the
// confirmation takes the receipt's date from (a fixed date would fall out of them as the calendar moves on).
QString DataDaTransacao()
{
    return QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyyMMdd"));
}

QStringList DialogoCredito()
{
    // A "c" line is one step: command, field, minimum, maximum and text. Command 0 delivers a
    // result field, 1 shows a message, 4 gives the title of the menu that 21 opens. "fim" ends the
    // dialogue with its status. The doubled backslash leaves "\n" in the script, which comes out
    // as separate receipt lines.
    return {QStringLiteral("c|1|0|0|0|Insira ou passe o cartao"),
            QStringLiteral("c|4|0|0|0|Forma de pagamento"),
            QStringLiteral("c|21|0|0|0|1:Credito;2:Debito"),
            QStringLiteral("c|0|132|0|0|00001"),
            QStringLiteral("c|0|134|0|0|998877"),
            QStringLiteral("c|0|133|0|0|112233"),
            QStringLiteral("c|0|156|0|0|REDE"),
            QStringLiteral("c|0|105|0|0|") + DataDaTransacao() + QStringLiteral("101500"),
            QStringLiteral("c|0|121|0|0|VIA CLIENTE\\nVALOR 10,00"),
            QStringLiteral("c|0|122|0|0|VIA LOJA\\nVALOR 10,00\\nASSINATURA"),
            QStringLiteral("fim|0")};
}

} // namespace

// ---- the binding

TEST(CliSiTefBiblioteca, PastaComOuSemSeparadorDaOMesmoArquivoEVincula)
{
    AmbienteCliSiTef amb;
    TFscTEFCliSiTefAPI com, sem;
    // The trailing slash and the outer spaces must not change the file name, or one folder typed
    // in two ways would give two different paths.
    com.SetPathDLL(PastaCliSiTef() + QLatin1Char('/'));
    sem.SetPathDLL(QStringLiteral("  ") + PastaCliSiTef() + QStringLiteral(" "));
    EXPECT_EQ(com.ArquivoBiblioteca(), PastaCliSiTef() + QStringLiteral("/libclisitef.so"));
    EXPECT_EQ(sem.ArquivoBiblioteca(), com.ArquivoBiblioteca());
    // Setting this to true loads the library and binds its functions; a later test in this group
    // expects the same call to throw when the file is refused.
    sem.SetInicializada(true);
    EXPECT_TRUE(sem.Inicializada());
    sem.SetInicializada(false);
    EXPECT_FALSE(sem.Inicializada());
}

// The call made is `VerificaPresencaPinPad`, but the error names `LeDigitoPinPad`: the functions
// are bound together before the first use, so one missing function stops calls to the others as
// well.
TEST(CliSiTefBiblioteca, FuncaoAusenteFalhaNomeandoAEVinculaDeNovoNaProximaChamada)
{
    AmbienteCliSiTef amb;
    TFscTEFCliSiTefAPI api;
    api.SetPathDLL(PastaCliSiTef(false));
    const QString esperado = QStringLiteral("Erro ao carregar a função:LeDigitoPinPad de: ") +
                             PastaCliSiTef(false) + QStringLiteral("/libclisitef.so");
    // The second round shows that a failed binding is not remembered as done: the next call tries
    // again and fails with the same text.
    for (int vez = 0; vez < 2; ++vez) {
        try {
            api.VerificaPresencaPinPad();
            ADD_FAILURE() << "sem erro";
        } catch (const EFscTEFErro &e) {
            EXPECT_EQ(e.mensagem(), esperado);
        }
        EXPECT_FALSE(api.Inicializada());
    }
    // The failure came before the library function was reached, so the journal has no entry for
    // it.
    EXPECT_TRUE(amb.Chamadas(QStringLiteral("VerificaPresencaPinPad")).isEmpty());
    api.SetPathDLL(PastaCliSiTef());
    amb.Roteiro({QStringLiteral("pinpad|1")});
    // After the folder is corrected the same object recovers, and the call initialises the binding
    // by itself, without `SetInicializada`.
    EXPECT_TRUE(api.VerificaPresencaPinPad());
    EXPECT_TRUE(api.Inicializada());
}

TEST(CliSiTefBiblioteca, SoCarregaArquivoDePastaAbsolutaQueOutrosNaoAlteram)
{
    AmbienteCliSiTef amb;
    const QString pasta = amb.temporario.filePath(QStringLiteral("lib"));
    QDir().mkpath(pasta);
    const QString copia = pasta + QStringLiteral("/libclisitef.so");
    // A private copy, so that its permissions can be changed without affecting the library the
    // other tests load.
    ASSERT_TRUE(QFile::copy(PastaCliSiTef() + QStringLiteral("/libclisitef.so"), copia));
    const auto dono = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                      QFileDevice::ExeOther;
    struct Caso
    {
        QString pasta;
        QFileDevice::Permissions modo;
        bool aceita;
    };
    // The first two cases use a good folder with a file that the group or others can write; the
    // next two use good permissions with a relative and an empty folder. The last one is accepted,
    // which shows that the copy itself loads and that the refusals come from the rule.
    const Caso casos[] = {{pasta, dono | QFileDevice::WriteGroup, false},
                          {pasta, dono | QFileDevice::WriteOther, false},
                          {QStringLiteral("tests/clisitef"), dono, false},
                          {QString(), dono, false},
                          {pasta, dono, true}};
    for (const Caso &c : casos) {
        ASSERT_TRUE(QFile::setPermissions(copia, c.modo));
        // A new object for each case, so that a library bound in one round cannot answer for the
        // next.
        TFscTEFCliSiTefAPI api;
        api.SetPathDLL(c.pasta);
        try {
            api.SetInicializada(true);
            EXPECT_TRUE(c.aceita) << c.pasta.toStdString();
        } catch (const EFscTEFErro &e) {
            // Both ways out are checked: a throw in the accepted case fails here, and a missing
            // throw in a refused case fails above. The refusal has the form of the ordinary load
            // error.
            EXPECT_FALSE(c.aceita) << c.pasta.toStdString();
            EXPECT_TRUE(e.mensagem().startsWith(
                QStringLiteral("Erro ao carregar a função:ConfiguraIntSiTefInterativoEx de: ")))
                << e.mensagem().toStdString();
        }
        EXPECT_EQ(api.Inicializada(), c.aceita);
    }
}

TEST(CliSiTefBiblioteca, TextosDosStatus)
{
    // A positive status is a refusal by the authorizer and is shown with its number. Known
    // negative ones have texts of their own, and -7 stands for those reported as internal errors,
    // again with the number.
    const std::pair<int, const char *> transacao[] = {{0, ""},
                                                      {5, "Negada pelo autorizador (5)"},
                                                      {-7, "Erros detectados internamente pela rotina (-7)"},
                                                      {-2, "Operação cancelada pelo operador"},
                                                      {-5, "Sem comunicação com o SiTef"},
                                                      {-100, "Result interno do módulo"}};
    for (const auto &[sts, texto] : transacao)
        EXPECT_EQ(TFscTEFCliSiTefAPI::TraduzirErroTransacao(sts), QString::fromUtf8(texto)) << sts;
    EXPECT_EQ(TFscTEFCliSiTefAPI::TraduzirErroInicializacao(10),
              QStringLiteral(
                  "Erro de acesso na pasta CliSiTef (possível falta de permissão para escrita) \r\nou o "
                  "PinPad não está devidamente configurado no arquivo CliSiTef.ini \r\nou parâmetros IdLoja "
                  "e IdTerminal inválidos"));
    EXPECT_EQ(TFscTEFCliSiTefAPI::TraduzirErroInicializacao(10).split(QStringLiteral("\r\n")).size(), 3);
    EXPECT_EQ(TFscTEFCliSiTefAPI::TraduzirErroInicializacao(2), QStringLiteral("Código da loja inválido"));
    // Status 4 has no text, just like 0, so an empty text does not mean that the initialisation
    // worked. The status itself has to be tested.
    EXPECT_TRUE(TFscTEFCliSiTefAPI::TraduzirErroInicializacao(4).isEmpty());
    EXPECT_TRUE(TFscTEFCliSiTefAPI::TraduzirErroInicializacao(0).isEmpty());
}

TEST(CliSiTefBiblioteca, PinPadETrocaDireta)
{
    AmbienteCliSiTef amb;
    TFscTEFCliSiTefAPI api;
    api.SetPathDLL(PastaCliSiTef());
    // Only status 1 counts as a pinpad being present; 2 is not "present" even though it is not
    // zero.
    const std::pair<const char *, bool> presenca[] = {
        {"pinpad|1", true}, {"pinpad|2", false}, {"pinpad|0", false}};
    for (const auto &[linha, esperado] : presenca) {
        amb.Roteiro({QString::fromLatin1(linha)});
        EXPECT_EQ(api.VerificaPresencaPinPad(), esperado) << linha;
    }
    // The first four characters of the pinpad's answer are not part of the document:
    // "0011123.456.789-01" is returned as "123.456.789-01". The typed digits come back without
    // their trailing spaces.
    amb.Roteiro({QStringLiteral("dado|0|0011123.456.789-01"), QStringLiteral("digito|0|1234  "),
                 QStringLiteral("envia|-1|NADA"), QStringLiteral("pendentes|2")});
    EXPECT_EQ(api.ObtemDadoPinPadDiretoEx(1, QStringLiteral("chave"), QStringLiteral("id")),
              QStringLiteral("123.456.789-01"));
    EXPECT_TRUE(amb.Chamadas(QStringLiteral("ObtemDadoPinPadDiretoEx"))
                    .last()
                    .endsWith(QStringLiteral(
                        "|011111DIGITE O CPF                    CONFIRME O CPF  |xxx.xxx.xxx-xx  ")));
    EXPECT_TRUE(api.ObtemDadoPinPadDiretoEx(7, QString(), QString()).isEmpty());
    EXPECT_EQ(api.LeDigitoPinPad(QStringLiteral("DIGITE")), QStringLiteral("1234"));
    // The receiving text starts filled so that the check below proves it is emptied on a failed
    // exchange. The scripted "NADA" must not reach the caller along with status -1.
    QString rx = QStringLiteral("sobra");
    int codigo = 0;
    EXPECT_EQ(api.EnviaRecebeSiTefDireto(1, 2, 3, QStringLiteral("ABC"), rx, codigo, 30, QStringLiteral("99"),
                                         true, QStringLiteral("op")),
              -1);
    EXPECT_TRUE(rx.isEmpty());
    const QStringList envio =
        amb.Chamadas(QStringLiteral("EnviaRecebeSiTefDireto")).last().split(QLatin1Char('|'));
    // The length passed for "ABC" is 4, one more than its characters, and 20001 is the size of the
    // receiving buffer.
    EXPECT_EQ(envio.mid(0, 7), QStringList({"1", "2", "3", "ABC", "4", "20001", "30"}));
    EXPECT_EQ(envio.last(), QStringLiteral("1"));
    EXPECT_EQ(api.ObtemQuantidadeTransacoesPendentes(platform::TDateTime::fromDate(QDate(2026, 3, 5)),
                                                     QStringLiteral("77")),
              2);
    EXPECT_EQ(amb.Chamadas(QStringLiteral("ObtemQuantidadeTransacoesPendentes")).last(),
              QStringLiteral("20260305|77"));
}

// ---- the gestor

TEST(CliSiTefGestor, InicializaComPortaECNPJsNosParametros)
{
    AmbienteCliSiTef amb;
    CliSiTef c(amb);
    c.gestor->PortaPinPad = 3;
    c.gestor->CNPJEstabelecimento = QStringLiteral("11222333000181");
    c.gestor->CNPJSoftwareHouse = QStringLiteral("44555666000199");
    c.Inicializa();
    EXPECT_TRUE(c.tef.Inicializado(gpCliSiTef));
    // The optional settings travel in the last parameter, each in its own brackets, with the two
    // CNPJs sharing one group: establishment first, software house second.
    EXPECT_EQ(amb.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx")),
              QStringList({"127.0.0.1|00000000|SE000001|0|[PortaPinPad=3];[ParmsClient=1=11222333000181;2="
                           "44555666000199]"}));
}

TEST(CliSiTefGestor, FalhasDaInicializacao)
{
    AmbienteCliSiTef amb;
    {
        CliSiTef c(amb);
        // Without a menu handler the dialogue could not be answered, so the initialisation must
        // stop here, naming the event.
        c.gestor->OnExibeMenu = nullptr;
        try {
            c.Inicializa();
            ADD_FAILURE();
        } catch (const EFscTEFErro &e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Evento \"OnExibeMenu\" não programado"));
        }
    }
    CliSiTef c(amb);
    // The library refuses the configuration with status 10, and the exception must carry the
    // translated text of that status.
    amb.Roteiro({QStringLiteral("configura|10")});
    try {
        c.Inicializa();
        ADD_FAILURE();
    } catch (const EFscTEFErro &e) {
        EXPECT_EQ(e.mensagem(), TFscTEFCliSiTefAPI::TraduzirErroInicializacao(10));
    }
    // A refused configuration leaves neither the gestor nor the binding marked as initialised.
    // That is what lets the second `Inicializa`, with an empty script, start over on the same
    // object.
    EXPECT_FALSE(c.gestor->Inicializado());
    EXPECT_FALSE(c.gestor->API().Inicializada());
    amb.Roteiro({});
    c.Inicializa();
    EXPECT_TRUE(c.gestor->Inicializado());
    // Activating the manager is not supported by this gestor, even once it is initialised, and it
    // says so with an exception.
    EXPECT_THROW(c.gestor->AtivarGP(), EFscTEFDErro);
}

TEST(CliSiTefGestor, PagamentoComMenuRecibosERespostaPreenchida)
{
    AmbienteCliSiTef amb;
    CliSiTef c(amb);
    c.Inicializa();
    amb.Roteiro(DialogoCredito());
    // The host answers with a position counted from zero, while the library gets the code of the
    // option: position 1 of "1:Credito;2:Debito" is sent as "2".
    c.host.menus = {1};
    ASSERT_TRUE(c.Pagamento(10));
    EXPECT_EQ(
        amb.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo")).last().split(QLatin1Char('|')).value(6),
        QStringLiteral("[10]"));
    // Each call carries the answer to the step before it. The menu is the third step, delivered by
    // the call at index 2, so its answer is in the one at index 3.
    const QStringList continua = amb.Chamadas(QStringLiteral("ContinuaFuncaoSiTefInterativo"));
    ASSERT_GE(continua.size(), 4);
    EXPECT_EQ(continua.at(3), QStringLiteral("0|2")); // the answer to the menu: "2" of "2:Debito"
    EXPECT_TRUE(c.host.log.contains(QStringLiteral("MENU Forma de pagamento [1:Credito,2:Debito]")));
    EXPECT_TRUE(c.host.log.contains(QStringLiteral("MSG opmExibirMsgOperador Insira ou passe o cartao")));
    EXPECT_TRUE(c.host.log.contains(QStringLiteral("VIA 1 VIA CLIENTE/VALOR 10,00")));
    EXPECT_TRUE(c.host.log.contains(QStringLiteral("VIA 2 VIA LOJA/VALOR 10,00/ASSINATURA")));
    // confirmed once, with the document and the transaction's date
    EXPECT_EQ(amb.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo")),
              QStringList({QStringLiteral("1|123456|") + DataDaTransacao() + QStringLiteral("|101500|")}));
    // The payment was already confirmed inside `CRT`. Confirming again must not reach the library,
    // hence the count of one below.
    c.gestor->CNF(QString(), QString(), QString(), QStringLiteral("123456"));
    EXPECT_EQ(amb.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo")).size(), 1);
    EXPECT_EQ(c.gestor->UltimoSTS(), 0);
    // The backup exists to settle a transaction left pending; once confirmed it must be gone, or
    // the next initialisation would settle it again.
    EXPECT_TRUE(QDir(amb.temporario.filePath(QStringLiteral("backup"))).entryList(QDir::Files).isEmpty());
}

TEST(CliSiTefGestor, CamposDaResposta)
{
    TFscTEFDRespCliSiTef r;
    // These go in as the library's fields. "0203" in field 100 yields credit, not debit, with
    // instalments by the administrator; 501 = "0" yields the person type J. Fields 130 and 4029
    // are cents: 5,00 and 1,00.
    const std::pair<int, const char *> campos[] = {{100, "0203"},    {132, "00001"},  {134, "998877"},
                                                   {133, "112233"},  {136, "411111"}, {156, "REDE X"},
                                                   {121, "A\nB\nC"}, {122, "D"},      {501, "0"},
                                                   {130, "500"},     {4029, "100"},   {131, "Instituição"}};
    for (const auto &[campo, valor] : campos)
        r.GravaInformacao(campo, QString::fromUtf8(valor));
    r.Conteudo.GravaInformacao(899, 103, QStringLiteral("10000"));
    r.ConteudoToProperty();
    EXPECT_EQ(r.CodigoBandeiraPadrao, QStringLiteral("00001"));
    EXPECT_EQ(r.NSU, QStringLiteral("998877"));
    EXPECT_EQ(r.NSU_TEF, QStringLiteral("112233"));
    EXPECT_EQ(r.BIN, QStringLiteral("411111"));
    EXPECT_EQ(r.Rede, QStringLiteral("REDE X"));
    EXPECT_EQ(r.Instituicao, QStringLiteral("Instituição"));
    // Accented characters are stored as an escaped byte value, so the content stays plain ASCII;
    // reading the property turns them back into letters.
    EXPECT_TRUE(r.Conteudo.Texto().contains(QStringLiteral("Institui\\xE7\\xE3o")));
    EXPECT_EQ(r.ImagemComprovante1aVia, QStringList({"A", "B", "C"}));
    EXPECT_EQ(r.ImagemComprovante2aVia, QStringList({"D"}));
    EXPECT_EQ(r.QtdLinhasComprovante, 3);
    EXPECT_TRUE(r.Confirmar);
    EXPECT_TRUE(r.Sucesso);
    EXPECT_TRUE(r.Credito);
    EXPECT_FALSE(r.Debito);
    EXPECT_EQ(r.ParceladoPor, parcADM);
    EXPECT_EQ(r.TipoOperacao, opParcelado);
    EXPECT_EQ(r.TipoPessoa, QLatin1Char('J'));
    EXPECT_EQ(r.Saque, Currency(5));
    EXPECT_EQ(r.Desconto, Currency(1));
    EXPECT_EQ(r.ValorTotal, Currency(104)); // 100 + saque 5 - desconto 1
}

TEST(CliSiTefGestor, TresParcelasSemValoresDividemOTotal)
{
    TFscTEFDRespCliSiTef r;
    r.GravaInformacao(505, QStringLiteral("3"));
    r.GravaInformacao(134, QStringLiteral("555"));
    r.GravaInformacao(105, QStringLiteral("20260110120000"));
    r.Conteudo.GravaInformacao(899, 103, QStringLiteral("10000"));
    r.ConteudoToProperty();
    // 100,00 in three parts is 33,33 twice, and the last part takes the remaining cent, 33,34, so
    // that the sum stays exact.
    ASSERT_EQ(r.Parcelas.size(), 3u);
    EXPECT_EQ(r.Parcelas[0].Valor, Currency::fromRaw(333300));
    EXPECT_EQ(r.Parcelas[1].Valor, Currency::fromRaw(333300));
    EXPECT_EQ(r.Parcelas[2].Valor, Currency::fromRaw(333400));
    EXPECT_EQ(r.Parcelas[2].NSUParcela, QStringLiteral("555"));
    // Without dates of their own the instalments fall due every 30 days from the transaction's
    // date in field 105: 10/01 plus 30 days is 09/02, and plus 90 is 10/04.
    EXPECT_EQ(r.Parcelas[0].Vencimento.date(), QDate(2026, 2, 9));
    EXPECT_EQ(r.Parcelas[2].Vencimento.date(), QDate(2026, 4, 10));
}

TEST(CliSiTefGestor, RepetidosVaoParaSequenciasSeguintes)
{
    TFscTEFDRespCliSiTef r;
    // Field 600 may come once per instalment, so a repetition goes to the next sequence, starting
    // at 1. Field 134 has a single value and the last one read replaces the first.
    r.GravaInformacao(600, QStringLiteral("01012026"));
    r.GravaInformacao(600, QStringLiteral("02012026"));
    r.GravaInformacao(134, QStringLiteral("1"));
    r.GravaInformacao(134, QStringLiteral("2"));
    EXPECT_EQ(r.Valor(600, 1), QStringLiteral("01012026"));
    EXPECT_EQ(r.Valor(600, 2), QStringLiteral("02012026"));
    EXPECT_EQ(r.Valor(134), QStringLiteral("2"));
}

TEST(CliSiTefGestor, RestricoesDoPagamento)
{
    struct Caso
    {
        bool cielo;
        QString restricoes, esperado;
    };
    // An empty setting gives the default "[10]", and a setting of one's own replaces it. The Cielo
    // treatment is appended when the software house is filled, but not a second time when the text
    // already has it.
    const Caso casos[] = {
        {false, QString(), QStringLiteral("[10]")},
        {true, QString(), QStringLiteral("[10]{TipoTratamento=4}")},
        {true, QStringLiteral("[10]{TipoTratamento=4}"), QStringLiteral("[10]{TipoTratamento=4}")},
        {false, QStringLiteral("[27]"), QStringLiteral("[27]")}};
    for (const Caso &caso : casos) {
        AmbienteCliSiTef amb;
        CliSiTef c(amb);
        if (caso.cielo) {
            // This has to come before `Inicializa`, because the identification is also sent in the
            // configuration parameters checked at the end.
            c.tef.Identificacao.SetSoftwareHouse(QStringLiteral("QUENBAR"));
        }
        c.gestor->Restricoes = caso.restricoes;
        c.Inicializa();
        // The dialogue ends at once as cancelled. That is enough here, since only the arguments of
        // the opening call matter.
        amb.Roteiro({QStringLiteral("fim|-2")});
        EXPECT_FALSE(c.Pagamento(10));
        EXPECT_EQ(amb.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo"))
                      .last()
                      .split(QLatin1Char('|'))
                      .value(6),
                  caso.esperado);
        if (caso.cielo) {
            EXPECT_TRUE(amb.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx"))
                            .last()
                            .endsWith(QStringLiteral("[VersaoAutomacaoCielo=QUENBAR 10]")));
        }
    }
}

TEST(CliSiTefGestor, CampoDeValorVoltarEDesistir)
{
    AmbienteCliSiTef amb;
    CliSiTef c(amb);
    c.Inicializa();
    amb.Roteiro({QStringLiteral("c|34|146|0|12|Valor do saque"), QStringLiteral("c|21|0|0|0|1:A;2:B"),
                 QStringLiteral("c|30|500|0|10|Codigo do supervisor"), QStringLiteral("c|21|0|0|0|1:A;2:B"),
                 QStringLiteral("fim|-2")});
    // The answers are used in order: the first field gets "12,5", the menu -2 (Retry), the second
    // field "<voltar>" (Retry too), and the last menu position 7 of a list with two items.
    c.host.campos = {QStringLiteral("12,5"), QStringLiteral("<voltar>")};
    c.host.menus = {-2, 7};
    c.gestor->ExibirErroRetorno = true;
    EXPECT_FALSE(c.gestor->ADM());
    const QStringList continua = amb.Chamadas(QStringLiteral("ContinuaFuncaoSiTefInterativo"));
    ASSERT_EQ(continua.size(), 5);
    // Command 34 asks for an amount, so the typed "12,5" is completed to two decimals before it is
    // sent.
    EXPECT_EQ(continua.at(1), QStringLiteral("0|12,50"));
    EXPECT_EQ(continua.at(2), QStringLiteral("1|"));  // Retry on the menu goes back
    EXPECT_EQ(continua.at(3), QStringLiteral("1|"));  // Retry on the field goes back
    EXPECT_EQ(continua.at(4), QStringLiteral("-1|")); // an item beyond the list gives up
    EXPECT_TRUE(c.host.log.contains(QStringLiteral("CAMPO Valor do saque 0 12 146 1")));
    EXPECT_TRUE(c.host.log.contains(QStringLiteral("MSG opmRemoverMsgOperador ")));
    EXPECT_TRUE(c.host.log.contains(QStringLiteral("MSG opmOK Operação cancelada pelo operador")));
    EXPECT_EQ(c.gestor->UltimoSTS(), -2);
}

TEST(CliSiTefGestor, NumeroDigitadoComprovantesEPortadorNaoVaoParaOLog)
{
    AmbienteCliSiTef amb;
    CliSiTef c(amb);
    // The detailed log is turned on so that the check covers the case where the dialogue's buffers
    // are logged.
    c.gestor->LogDebug = true;
    c.Inicializa();
    amb.Roteiro(
        {QStringLiteral("c|30|512|13|19|Digite o numero do cartao"),
         QStringLiteral("c|30|513|4|4|Vencimento"), QStringLiteral("c|1|0|0|0|Cartao 4111111111111111"),
         QStringLiteral("c|0|121|0|0|COMPROVANTE DO CLIENTE"), QStringLiteral("c|0|122|0|0|VIA DA LOJA"),
         QStringLiteral("c|0|1003|0|0|JOAO DA SILVA"), QStringLiteral("fim|0")});
    c.host.campos = {QStringLiteral("4111111111111111"), QStringLiteral("1228")};
    c.host.estado = QStringLiteral("L");
    c.gestor->ADM();
    // Hiding applies to the log alone: the library still receives the full number that was typed.
    EXPECT_EQ(amb.Chamadas(QStringLiteral("ContinuaFuncaoSiTefInterativo")).at(1),
              QStringLiteral("0|4111111111111111"));
    const QString log = amb.Log();
    // Typed text is logged by its length. A card number inside a message keeps its first six and
    // last four digits, with six stars for the middle of a 16-digit number.
    EXPECT_TRUE(log.contains(QStringLiteral("Buffer = (16 caracteres)")));
    EXPECT_TRUE(log.contains(QStringLiteral("Cartao 411111******1111")));
    EXPECT_FALSE(log.contains(QStringLiteral("4111111111111111")));
    EXPECT_FALSE(log.contains(QStringLiteral("1228")));
    // the receipts and the holder's name: by their length only
    EXPECT_FALSE(log.contains(QStringLiteral("COMPROVANTE DO CLIENTE")));
    EXPECT_FALSE(log.contains(QStringLiteral("VIA DA LOJA")));
    EXPECT_FALSE(log.contains(QStringLiteral("JOAO DA SILVA")));
    EXPECT_TRUE(log.contains(QStringLiteral("TipoCampo = 121 Buffer = (22 caracteres)")))
        << log.toStdString();
    EXPECT_EQ(QFileInfo(amb.log).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

TEST(CliSiTefGestor, SimNaoQRCodeEInterrupcaoDesfaz)
{
    AmbienteCliSiTef amb;
    CliSiTef c(amb);
    c.Inicializa();
    amb.Roteiro({QStringLiteral("c|20|0|0|0|"), QStringLiteral("c|0|107|0|0|PIX"),
                 QStringLiteral("c|50|0|0|0|QRDADOS"),
                 QStringLiteral("c|3|0|0|0|Aguardando pagamento@no celular"), QStringLiteral("c|51|0|0|0|"),
                 QStringLiteral("fim|-2")});
    c.host.perguntas = {mrNo};
    // Each wait is logged, but only the one that passes "52" is interrupted, so the earlier steps
    // run normally.
    c.tef.OnAguardaResp = [&c](const QString &arquivo, int, bool &interromper) {
        c.host.log << QStringLiteral("AGUARDA ") + arquivo;
        interromper = arquivo == QLatin1String("52");
    };
    c.host.estado = QStringLiteral("L");
    EXPECT_FALSE(c.gestor->ADM());
    const QStringList continua = amb.Chamadas(QStringLiteral("ContinuaFuncaoSiTefInterativo"));
    // Command 20 came without a text, so the operator sees the default question. "No" is sent as 1
    // in the answer, not in the status before it.
    EXPECT_EQ(continua.at(1), QStringLiteral("0|1")); // "CONFIRMA ?" answered No
    EXPECT_EQ(continua.at(4), QStringLiteral("-1|")); // the wait was interrupted
    EXPECT_TRUE(c.host.log.contains(QStringLiteral("MSG opmYesNo CONFIRMA ?")));
    EXPECT_TRUE(c.host.log.contains(QStringLiteral("QRCODE QRDADOS")));
    // The "@" in the library's text is a line break on the customer's display.
    EXPECT_TRUE(
        c.host.log.contains(QStringLiteral("MSG opmExibirMsgCliente Aguardando pagamento\r\nno celular")));
    // The interrupted operation is settled once, with 0 in the first position, which undoes it; a
    // confirmation has 1 there.
    EXPECT_EQ(amb.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo")).size(), 1);
    EXPECT_TRUE(amb.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo"))
                    .first()
                    .startsWith(QStringLiteral("0|123456|")));
    EXPECT_TRUE(
        c.host.log.contains(QStringLiteral("MSG opmOK Transação não efetuada.\r\nFavor reter o Cupom")));
}

TEST(CliSiTefGestor, CancelamentoECheque)
{
    AmbienteCliSiTef amb;
    CliSiTef c(amb);
    c.Inicializa();
    amb.Roteiro({QStringLiteral("c|30|146|0|12|Valor"), QStringLiteral("c|30|516|0|12|NSU"),
                 QStringLiteral("fim|0")});
    c.host.estado = QStringLiteral("L");
    // The network's reference and the amount are given in the call. The host has no field answers
    // prepared, so fields 146 and 516 must be answered from these arguments.
    EXPECT_TRUE(c.tef.CNC(QStringLiteral("REDE"), QStringLiteral("4455"),
                          platform::TDateTime::fromDate(QDate(2026, 12, 1)),
                          platform::Currency::fromRaw(255000)));
    EXPECT_EQ(
        amb.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo")).last().split(QLatin1Char('|')).mid(0, 3),
        QStringList({"200", "25,50", "123456"}));
    const QStringList continua = amb.Chamadas(QStringLiteral("ContinuaFuncaoSiTefInterativo"));
    EXPECT_EQ(continua.at(1), QStringLiteral("0|25,50")); // the pre-answer of field 146
    EXPECT_EQ(continua.at(2), QStringLiteral("0|4455"));  // and of field 516

    // The journal is emptied so that index 1 below is a step of the cheque and not of the
    // cancellation.
    QFile::remove(amb.diario);
    amb.Roteiro({QStringLiteral("c|30|517|0|40|Dados do cheque"), QStringLiteral("fim|-40")});
    c.host.estado = QStringLiteral("V");
    c.host.subtotal = 80;
    EXPECT_FALSE(c.tef.CHQ(80, QStringLiteral("02"), QStringLiteral("123456"), QString(), QLatin1Char('F'),
                           QStringLiteral("123.456.789-01"), platform::TDateTime(), QStringLiteral("1"),
                           QStringLiteral("234"), QStringLiteral("5"), QStringLiteral("67890"),
                           QStringLiteral("1"), QStringLiteral("321"), QStringLiteral("0"),
                           QStringLiteral("18")));
    // A cheque has default restrictions of its own, not the "[10]" of the card payment.
    EXPECT_EQ(
        amb.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo")).last().split(QLatin1Char('|')).value(6),
        QStringLiteral("[15;25]"));
    // The cheque's parts are padded with zeros and joined after "0:": clearing 018, bank 001,
    // branch 0234, digit 5, account 0000067890, digit 1, cheque 000321, digit 0. A part of the
    // wrong width would shift everything after it.
    EXPECT_EQ(amb.Chamadas(QStringLiteral("ContinuaFuncaoSiTefInterativo")).at(1),
              QStringLiteral("0|0:01800102345000006789010003210"));
}

TEST(CliSiTefGestor, BibliotecaQueDemoraEsperaSerLiberada)
{
    AmbienteCliSiTef amb;
    CliSiTef c(amb);
    c.Inicializa();
    QStringList roteiro = DialogoCredito();
    // The first script line makes the library hold its call until a release file appears beside
    // the journal.
    roteiro.prepend(QStringLiteral("espera"));
    amb.Roteiro(roteiro);
    c.host.menus = {0};
    c.host.subtotal = 10;
    // Atomic because this thread reads it while the payment is still running. `aprovado` can be a
    // plain bool, since it is read only after the join.
    std::atomic<bool> terminou{false};
    bool aprovado = false;
    std::thread pagamento([&] {
        aprovado = c.tef.CRT(10, QStringLiteral("01"), QStringLiteral("123456"));
        terminou = true;
    });
    // the library is held: its journal shows the wait and the payment has not ended
    for (int i = 0; i < 20000 && !amb.Diario().contains(QStringLiteral("espera")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(amb.Diario().contains(QStringLiteral("espera")));
    EXPECT_FALSE(terminou);
    EXPECT_TRUE(c.gestor->AguardandoResposta());
    // The file is created empty; its existence is what releases the library and lets the payment
    // thread finish.
    QFile liberar(amb.diario + QStringLiteral(".liberar"));
    ASSERT_TRUE(liberar.open(QIODevice::WriteOnly));
    liberar.close();
    pagamento.join();
    EXPECT_TRUE(aprovado);
    EXPECT_FALSE(c.gestor->AguardandoResposta());
    // Position 0 of the menu is sent as "1", credit. The index is the same as without the wait, so
    // holding the library adds no step to the dialogue.
    EXPECT_EQ(amb.Chamadas(QStringLiteral("ContinuaFuncaoSiTefInterativo")).at(3), QStringLiteral("0|1"));
}

TEST(CliSiTefGestor, MensagemDoPinPadECPF)
{
    AmbienteCliSiTef amb;
    CliSiTef c(amb);
    c.Inicializa();
    // The script serves two functions: the message fails with -43, which must surface as a
    // translated exception, and the document request that follows must still work on the same
    // component.
    amb.Roteiro({QStringLiteral("mensagem|-43"), QStringLiteral("dado|0|0011123.456.789-01")});
    try {
        c.tef.ExibirMensagemPinPad(QStringLiteral("CAIXA LIVRE"));
        ADD_FAILURE();
    } catch (const EFscTEFDErro &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Problema na execução de alguma das rotinas no pinpad"));
    }
    QString cpf;
    EXPECT_TRUE(c.tef.CDP(QStringLiteral("F"), cpf));
    EXPECT_EQ(cpf, QStringLiteral("123.456.789-01"));
}

TEST(CliSiTefGestor, TextosEmWindows1252OuUTF8)
{
    for (const bool utf8 : {false, true}) {
        AmbienteCliSiTef amb;
        CliSiTef c(amb);
        // Set before the initialisation, so that the whole dialogue uses one encoding in both
        // directions.
        c.gestor->SetUsaUTF8(utf8);
        c.Inicializa();
        const QString linha = QStringLiteral("c|1|0|0|0|Cartão inválido");
        // The script is written as raw bytes here because the encoding is what is being tested.
        // The second part is plain ASCII, with the same bytes either way.
        QFile f(amb.roteiro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(utf8 ? linha.toUtf8() : platform::toCp1252(linha));
        f.write("\nc|30|500|0|10|Senha\nfim|-2\n");
        f.close();
        c.host.campos = {QStringLiteral("ação")};
        c.host.estado = QStringLiteral("L");
        EXPECT_FALSE(c.gestor->ADM());
        EXPECT_TRUE(c.host.log.contains(QStringLiteral("MSG opmExibirMsgOperador Cartão inválido"))) << utf8;
        // Read as bytes for the same reason: "ação" takes six bytes in UTF-8 and four in
        // Windows-1252, and decoding the journal first would hide a wrong choice.
        QFile d(amb.diario);
        ASSERT_TRUE(d.open(QIODevice::ReadOnly));
        const QByteArray diario = d.readAll();
        EXPECT_TRUE(diario.contains(utf8 ? QStringLiteral("0|ação").toUtf8()
                                         : platform::toCp1252(QStringLiteral("0|ação"))))
            << utf8;
    }
}

TEST(CliSiTefGestor, CopiaDeSegurancaDeixadaEConfirmadaOuDesfeitaNaInicializacao)
{
    struct Caso
    {
        const char *estado;
        const char *finaliza;
    };
    // The state of the sale decides what happens to the pending transaction: with "L" it is
    // confirmed (1), with "V" it is undone (0).
    for (const Caso &caso : {Caso{"L", "1|777|"}, Caso{"V", "0|777|"}}) {
        AmbienteCliSiTef amb;
        CliSiTef c(amb);
        const QString pasta = amb.temporario.filePath(QStringLiteral("backup"));
        QDir().mkpath(pasta);
        TFscTEFDRespCliSiTef r;
        r.Conteudo.GravaInformacao(899, 100, QStringLiteral("CRT"));
        // Document 777 differs from the gestor's own 123456, so finding it in the final call
        // proves that it came from the backup file.
        r.Conteudo.GravaInformacao(899, 102, QStringLiteral("777"));
        r.Conteudo.GravaInformacao(899, 103, QStringLiteral("1000"));
        r.GravaInformacao(134, QStringLiteral("4455"));
        r.GravaInformacao(121, QStringLiteral("VIA"));
        // Stands for the file of a run that ended before confirming. It must be in the backup
        // folder before `Inicializa`, which is where pending copies are settled.
        r.Conteudo.GravarArquivo(pasta + QStringLiteral("/Fsc_CliSiTef_001.tef"), true, true);
        c.host.estado = QString::fromLatin1(caso.estado);
        c.Inicializa();
        const QStringList finaliza = amb.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo"));
        ASSERT_EQ(finaliza.size(), 1) << caso.estado;
        EXPECT_TRUE(finaliza.first().startsWith(QString::fromLatin1(caso.finaliza)))
            << finaliza.first().toStdString();
        // Confirmed or undone, the copy is removed, so the next start does not settle the same
        // transaction twice.
        EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty()) << caso.estado;
    }
}

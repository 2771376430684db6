#include "customer_extras_fixture.h"

#include <QDateTime>
#include <QUrlQuery>

#include "backoffice/registrations/customers/scheduled_contacts.h"
#include "shared/routines/messaging/sms_gateway.h"
#include "standins/https_standin.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

// Fixture whose gateway accepts messages until a test changes statusEnvio; the credit query has an
// answer of its own, unaffected by that status.
class ContactsTest : public CustomerExtrasTest
{
protected:
    HttpsStandIn gateway;
    // The handler reads this at the moment of each request, so a test may change it after SetUp
    // and before sending.
    QByteArray statusEnvio = "OK";

    void SetUp() override
    {
        CustomerExtrasTest::SetUp();
        // The serial has to be stored before envio() builds its sender from the system data; it
        // later appears as the request's serial and takes part in the token.
        exec("update RDB$SUP set NSE_TAVIL = 'SERIE-1'");
        gateway.setHandler([this](const ReceivedRequest &r) {
            HttpsStandIn::Answer a;
            a.contentType = "application/xml";
            a.body = r.path.endsWith("creditos.xml")
                         ? QByteArray("<?xml version=\"1.0\"?><credito><saldo>41</saldo></credito>")
                         : "<?xml version=\"1.0\"?><resposta><status>" + statusEnvio + "</status></resposta>";
            return a;
        });
    }

    TEnvioSMSContato envio()
    {
        TEnvioSMSContato e = EnvioSMSDoSistema(conexao(), 1);
        shared::TConfiguracaoGatewaySMS c;
        c.endereco = gateway.baseUrl();
        c.caBundle = gateway.caBundle();
        c.prefixoToken = QStringLiteral("Tv");
        c.tentativas = 2;
        // Captures copies of the configuration and of the sender, so the function stays valid
        // after envio() returns. The serial and CNPJ it uses are the ones read at this point.
        e.dispara = [c, e](const QString &origem, const QString &destino, const QString &mensagem) {
            const auto r = shared::DisparaSMS(origem, destino, mensagem, e.serial, e.cnpj, 0, c);
            return std::make_pair(r.resposta, r.aviso);
        };
        return e;
    }

    // A complete SMS contact for customer 1 at 10:30; tests alter single fields to reach the case
    // they want.
    static TContatoAgendado sms(const QDate &dia)
    {
        TContatoAgendado c;
        c.idCliente = 1;
        c.dtAgenda = dia;
        c.hrAgenda = QTime(10, 30);
        c.contato = QStringLiteral("Maria");
        c.assunto = QStringLiteral("Óculos pronto");
        c.idFormas = kFormaContatoSMS;
        c.conteudo = ConteudoInicialSMS(QString(), QStringLiteral("ÓTICA CENTRAL"));
        return c;
    }
};

TEST_F(ContactsTest, UmContatoAgendadoHaMaisDeTrintaDiasSoPassaComoEfetuado)
{
    const QDate hoje(2024, 3, 20);
    TContatoAgendado c = sms(hoje);
    c.idFormas = 1;
    const QString dataAntiga = hoje.addDays(-31).toString(QStringLiteral("dd/MM/yyyy"));
    // 31 days before 20/03/2024 is 18/02/2024, one day past the tolerance. The result converts to
    // true when there is a failure, so EXPECT_FALSE below means the contact was accepted.
    const TFalhaContato falha = ValidaContato(c, false, dataAntiga, QStringLiteral("10:30"), hoje);
    EXPECT_EQ(falha.mensagem,
              QStringLiteral("Não é permitido informar data anterior a 30 dias, \rexceto para "
                             "contatos com status \"Efetuado\"."));
    EXPECT_EQ(falha.tipo, platform::MessageKind::Warning);
    EXPECT_FALSE(ValidaContato(c, true, dataAntiga, QStringLiteral("10:30"), hoje));
    EXPECT_FALSE(ValidaContato(c, false, hoje.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")),
                               QStringLiteral("10:30"), hoje));

    struct Caso
    {
        const char *campo;
        std::function<void(TContatoAgendado &)> apaga;
    };
    // Every case is validated as done (true), which exempts the old date, so the emptied field is
    // what gets reported. The two blanks in the subject show that whitespace counts as empty.
    for (const Caso &caso : {Caso{"Contato", [](TContatoAgendado &x) { x.contato.clear(); }},
                             Caso{"Forma", [](TContatoAgendado &x) { x.idFormas = 0; }},
                             Caso{"Assunto", [](TContatoAgendado &x) { x.assunto = QStringLiteral("  "); }},
                             Caso{"Conteúdo", [](TContatoAgendado &x) { x.conteudo.clear(); }}}) {
        TContatoAgendado x = c;
        caso.apaga(x);
        EXPECT_EQ(ValidaContato(x, true, dataAntiga, QStringLiteral("10:30"), hoje).mensagem,
                  QStringLiteral("Campo %1 deve ser preenchido.").arg(QString::fromUtf8(caso.campo)));
    }
    EXPECT_EQ(ValidaContato(c, false, QStringLiteral("31/02/2024"), QStringLiteral("10:30"), hoje).mensagem,
              QStringLiteral("Data inválida"));
    EXPECT_EQ(ValidaContato(c, true, dataAntiga, QStringLiteral("25:00"), hoje).mensagem,
              QStringLiteral("Campo Hora deve ser preenchido."));
}

TEST_F(ContactsTest, UltimosQuinzeDiasListaDoDiaCincoAoDiaVinte)
{
    const QDate hoje(2024, 3, 20);
    // The start is today minus 15 days: 20 - 15 = 5 March. With both ends included the range spans
    // 16 calendar days.
    const auto [de, ate] = DatasPeriodoContatos(PeriodoContatos::Ultimos15, hoje, QDate(), QDate());
    EXPECT_EQ(de, QDate(2024, 3, 5));
    EXPECT_EQ(ate, hoje);
    EXPECT_EQ(DatasPeriodoContatos(PeriodoContatos::MesAtual, hoje, {}, {}).first, QDate(2024, 3, 1));
    EXPECT_EQ(
        DatasPeriodoContatos(PeriodoContatos::Periodo, hoje, QDate(2024, 1, 2), QDate(2024, 1, 3)).second,
        QDate(2024, 1, 3));
    int id = 0;
    // One row just outside each end and one exactly on each end, so a range that is off by a day
    // changes the lists below. Only the row of the 20th has a contact date, which makes it done.
    for (const auto &[dia, feito] : std::vector<std::pair<QDate, bool>>{{QDate(2024, 3, 4), false},
                                                                        {QDate(2024, 3, 5), false},
                                                                        {QDate(2024, 3, 20), true},
                                                                        {QDate(2024, 3, 21), false}}) {
        exec(QStringLiteral(
                 "insert into TB_CLI_CONT_AGENDADO (ID_AGENDA, ID_CLIENTE, DT_AGENDA, HR_AGENDA, ASSUNTO, "
                 "ID_FORMAS, DT_CONTATO) values (%1, 1, '%2', '09:00', 'x', 1, %3)")
                 .arg(++id)
                 .arg(dia.toString(Qt::ISODate),
                      feito ? QStringLiteral("'2024-03-20'") : QStringLiteral("null")));
    }
    auto datas = [&](FiltroContatos f) {
        QStringList r;
        for (const TContatoAgendado &c : ListaContatos(conexao(), 1, f, de, ate))
            r << c.dtAgenda.toString(QStringLiteral("dd/MM"));
        return r;
    };
    EXPECT_EQ(datas(FiltroContatos::Todos), (QStringList{"05/03", "20/03"}));
    EXPECT_EQ(datas(FiltroContatos::Agendados), (QStringList{"05/03"}));
    EXPECT_EQ(datas(FiltroContatos::Efetuados), (QStringList{"20/03"}));
}

TEST_F(ContactsTest, UmSMSNovoEnviadoFicaRegistradoMarcaOContatoENaoPodeSerExcluido)
{
    TContatoAgendado c = sms(QDate(2024, 3, 20));
    EXPECT_EQ(c.conteudo, QStringLiteral("\nAtt.\n\nÓTICA CENTRAL"));
    // The text has 20 characters (a line break, "Att.", two line breaks and the 13 of the store
    // name), so the counter shows what remains of 144: 144 - 20 = 124.
    EXPECT_EQ(TextoContadorSMS(c.conteudo), QStringLiteral("Número de Caracteres: 124"));
    // 200 characters given as initial content are cut to the same limit of 144.
    EXPECT_EQ(ConteudoInicialSMS(QString(200, QLatin1Char('a')), QString()).size(), 144);
    bool efetuado = false;
    const TEnvioSMSContato e = envio();
    ASSERT_EQ(
        GravaContato(conexao(), c, efetuado, true, &e, QDateTime(QDate(2024, 3, 20), QTime(10, 45, 12))),
        ResultadoContato::Gravado);
    EXPECT_TRUE(efetuado);
    // The sending result comes first, with the balance 41 taken from the credit query, and the
    // save is announced after it.
    EXPECT_EQ(hook->texts(),
              (QStringList{"OK, SMS enviado com sucesso.\nSaldo: 41", "Dados gravados com sucesso."}));

    const auto pedidos = gateway.requests();
    // One request sends the message and a second one asks for the balance; their order is fixed.
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].method, "POST");
    EXPECT_EQ(pedidos[0].path, "/v1/mensagens.xml");
    EXPECT_EQ(pedidos[0].queryValue("serial"), "SERIE-1");
    EXPECT_EQ(QString::fromLatin1(pedidos[0].queryValue("token")),
              shared::TokenGatewaySMS(QStringLiteral("Tv"), QStringLiteral("SERIE-1"),
                                      QStringLiteral("99.888.777/0001-66")));
    EXPECT_TRUE(pedidos[0].body.contains("<numero_destino>5511987654321</numero_destino>"))
        << pedidos[0].body.constData();
    // The sender's name goes out without its accent, although the content keeps "ÓTICA".
    EXPECT_TRUE(pedidos[0].body.contains("<numero_origem>OTICA CENTRAL</numero_origem>"))
        << pedidos[0].body.constData();
    EXPECT_EQ(pedidos[1].path, "/v1/creditos.xml");

    // The sending time is kept to the minute: 10:45:12 is stored as 10:45:00.
    EXPECT_EQ(le("select STATUS || '|' || TELEFONE || '|' || ID_CLIENTE || '|' || HR_SMS from TB_SMS"),
              QStringLiteral("Enviado|5511987654321|1|10:45:00.0000"));
    auto salvo = CarregaContato(conexao(), c.idContato);
    ASSERT_TRUE(salvo);
    EXPECT_EQ(salvo->dtContato, QDate(2024, 3, 20));
    EXPECT_EQ(salvo->hrContato, QTime(10, 45));
    EXPECT_EQ(salvo->conteudo, c.conteudo);

    hook->clear();
    // The refusal is based on the contact as loaded back from the database, and it comes with a
    // message and no deletion.
    EXPECT_FALSE(ExcluiContato(conexao(), *salvo));
    EXPECT_EQ(hook->texts(), QStringList{"Mensagens de SMS enviadas não podem ser excluídas."});
    EXPECT_EQ(conta("select count(*) from TB_CLI_CONT_AGENDADO"), 1);
}

TEST_F(ContactsTest, UmSMSRecusadoNaoGravaNada)
{
    statusEnvio = "ERRO: numero invalido";
    TContatoAgendado c = sms(QDate(2024, 3, 20));
    bool efetuado = false;
    const TEnvioSMSContato e = envio();
    // A refusal by the gateway ends the save before either table is written, and the contact keeps
    // id 0, so it still counts as new.
    EXPECT_EQ(GravaContato(conexao(), c, efetuado, true, &e, QDateTime::currentDateTime()),
              ResultadoContato::SMSRecusado);
    EXPECT_FALSE(efetuado);
    EXPECT_EQ(hook->texts(), QStringList{"ERRO: numero invalido\no SMS não foi enviado."});
    EXPECT_EQ(conta("select count(*) from TB_SMS"), 0);
    EXPECT_EQ(conta("select count(*) from TB_CLI_CONT_AGENDADO"), 0);
    EXPECT_EQ(c.idContato, 0);
}

TEST_F(ContactsTest, UmSMSEnviadoFicaNoHistoricoMesmoQuandoOContatoNaoGrava)
{
    // The exception must exist before the trigger that names it. The trigger makes each insert of
    // a contact fail while TB_SMS still accepts rows.
    exec("create exception TB_FALHA_TESTE 'falha'", true);
    exec("create or alter trigger TESTE_FALHA_CONTATO for TB_CLI_CONT_AGENDADO before insert as begin "
         "exception TB_FALHA_TESTE; end");
    TContatoAgendado c = sms(QDate(2024, 3, 20));
    bool efetuado = false;
    const TEnvioSMSContato e = envio();
    EXPECT_EQ(GravaContato(conexao(), c, efetuado, true, &e, QDateTime::currentDateTime()),
              ResultadoContato::NaoGravado);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Não foi possível gravar os dados."));
    // The message has already left, so its history row survives the failed insert of the contact.
    EXPECT_EQ(conta("select count(*) from TB_SMS where STATUS = 'Enviado'"), 1);
    EXPECT_EQ(conta("select count(*) from TB_CLI_CONT_AGENDADO"), 0);
    EXPECT_EQ(c.idContato, 0);
}

TEST_F(ContactsTest, UmContatoComumSeExcluiDepoisDaConfirmacao)
{
    TContatoAgendado c = sms(QDate::currentDate());
    c.idFormas = 1;
    bool efetuado = false;
    // Without an SMS the sender may be null, and the gateway receives no request.
    ASSERT_EQ(GravaContato(conexao(), c, efetuado, false, nullptr, QDateTime::currentDateTime()),
              ResultadoContato::Gravado);
    EXPECT_TRUE(gateway.requests().empty());
    // One scripted answer: the first deletion is declined and returns false, the second finds no
    // scripted answer left and goes ahead.
    hook->answers = {platform::AnswerNo};
    EXPECT_FALSE(ExcluiContato(conexao(), c));
    EXPECT_TRUE(ExcluiContato(conexao(), c));
    EXPECT_EQ(hook->entries().back().caption, QStringLiteral("Cancelamento de agendamento"));
    EXPECT_EQ(conta("select count(*) from TB_CLI_CONT_AGENDADO"), 0);
}

TEST_F(ContactsTest, OGatewayInalcancavelRespondeFalhaDeComunicacaoDepoisDasTentativas)
{
    shared::TConfiguracaoGatewaySMS c;
    // Nothing is expected to listen on local port 1, so the attempts end in a connection error,
    // reported as "-3" with an explanatory notice.
    c.endereco = QStringLiteral("https://127.0.0.1:1");
    c.tentativas = 3;
    c.timeoutSegundos = 5;
    const auto r = shared::DisparaSMS(QStringLiteral("LOJA"), QStringLiteral("5511"), QStringLiteral("oi"),
                                      QStringLiteral("S"), QStringLiteral("C"), 0, c);
    EXPECT_EQ(r.resposta, QStringLiteral("-3"));
    EXPECT_TRUE(r.aviso.startsWith(QStringLiteral("Erro de comunicação com o servidor.")))
        << r.aviso.toStdString();
    // With an empty message and 1 as the sixth argument, the same unreachable address gives "0"
    // instead of "-3".
    EXPECT_EQ(shared::DisparaSMS(QStringLiteral("LOJA"), QStringLiteral("5511"), QString(),
                                 QStringLiteral("S"), QStringLiteral("C"), 1, c)
                  .resposta,
              QStringLiteral("0"));
    gateway.setHandler([](const ReceivedRequest &) {
        return HttpsStandIn::Answer{401, "Unauthorized", "text/plain"};
    });
    c.endereco = gateway.baseUrl();
    c.caBundle = gateway.caBundle();
    const auto n = shared::DisparaSMS(QStringLiteral("LOJA"), QStringLiteral("5511"), QStringLiteral("oi"),
                                      QStringLiteral("S"), QStringLiteral("C"), 0, c);
    EXPECT_EQ(n.resposta, QStringLiteral("-3"));
    EXPECT_TRUE(n.aviso.startsWith(QStringLiteral("Serial não autorizado."))) << n.aviso.toStdString();
    // An answer of 401 is final: c still allows three attempts, yet a single request arrives. The
    // earlier calls went to another address and do not count here.
    EXPECT_EQ(gateway.requests().size(), 1u);
}

} // namespace
} // namespace tavil::test

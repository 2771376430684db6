// The card-payment validator of Ceará through TSat against a folder-exchange responder: the request key by
// serial, local and refused payments, the card data of POS and TEF payments stored in TB_VFPE, the fiscal
// answer of a payment, and no holder's name or expiry in the log.
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "fiscal/webservices/vfpe.h"
#include "platform/core/program_folder.h"
#include "platform/ini/ini_file.h"
#include "pos/sat/pdv/tsat.h"
#include "standins/integrador_standin.h"
#include "tsat_fixture.h"

using namespace tavil;
using namespace tavil::pos::sat;
using namespace tavil::pos::sat::testes;
using platform::Currency;

namespace {

// The answer repeats the number taken from the request, which is what ties the two together in the
// exchange folders. The argument valor holds the integrator's own result, "ok" unless a test
// passes an error text, and miolo is set beside it as the payload.
QString resposta(const QString &comando, const QString &miolo, const QString &valor = QStringLiteral("ok"))
{
    return QStringLiteral("<Integrador><Identificador><Valor>") + test::IntegradorStandin::NumeroDe(comando) +
           QStringLiteral("</Valor></Identificador><IntegradorResposta><Codigo>AP</Codigo><Valor>") + valor +
           QStringLiteral("</Valor></IntegradorResposta>") + miolo + QStringLiteral("</Integrador>");
}

// Takes the first field of that name and its value up to the next "<". A missing field and an
// empty one both give an empty string, so comparing with "" does not prove that the field was
// sent.
QString campo(const QString &comando, const QString &nome)
{
    const QRegularExpression re(QStringLiteral("<Nome>") + nome +
                                QStringLiteral("</Nome><Valor>([^<]*)</Valor>"));
    return re.match(comando).captured(1);
}

// Adds the integrator to the SAT store: two exchange folders, one registered POS terminal, and a
// responder that answers the request files. A test first sets the answer with responde, then calls
// TSat, and reads the requests back from comandos.
class Validador : public TSatFixture
{
protected:
    void SetUp() override
    {
        // The base must run first: it sets the path of the company ini file that empresa writes to
        // and prepares the database.
        TSatFixture::SetUp();
        QDir().mkpath(entrada());
        QDir().mkpath(saida());
        empresa(QStringLiteral("MFE"), QStringLiteral("INPUT"), entrada());
        empresa(QStringLiteral("MFE"), QStringLiteral("OUTPUT"), saida());
        parametro("SAT_CHAVE_ACESSO_VALIDADOR", QStringLiteral("CHAVE-VALIDADOR-1"));
        // The base fixture does not empty this table, so the terminal of an earlier test has to be
        // removed before it is inserted again.
        executa(QStringLiteral("delete from TB_CADASTRO_POS"));
        executa(QStringLiteral("insert into TB_CADASTRO_POS (NUMERO_SERIE, NOME_ADQUIRENTE, STATUS, "
                               "CHAVE_REQUISICAO) values ('POS-77', 'CIELO', 'A', "
                               "'11111111-2222-3333-4444-555555555555')"));
        // Created last, when both folders exist.
        responder = std::make_unique<test::IntegradorStandin>(entrada(), saida());
    }
    void TearDown() override
    {
        // The responder works on folders inside dir and on the base's set-up, so it goes before
        // the base is taken down.
        responder.reset();
        TSatFixture::TearDown();
    }
    QString entrada() const { return dir.filePath(QStringLiteral("mfe/input")); }
    QString saida() const { return dir.filePath(QStringLiteral("mfe/output")); }
    QString logMfe() const
    {
        return QString::fromUtf8(
            LeArquivo(QDir(platform::programFolder()).filePath(QStringLiteral("LogMFE.txt"))));
    }
    // The card data answer of a POS payment.
    static QString cartao(const QString &comando, const QString &codigo)
    {
        // Several values are deliberately untidy, to show what is cleaned before storing: " 412345
        // " has blanks around it, "123456" has more than four digits, and "25,90" uses a decimal
        // comma.
        return resposta(comando,
                        QStringLiteral("<Resposta><retorno>ok</retorno><CodigoAutorizacao>") + codigo +
                            QStringLiteral("</CodigoAutorizacao><Bin> 412345 </Bin><DonoCartao> FULANO "
                                           "DE TAL </DonoCartao><DataExpiracao>12/29</DataExpiracao>"
                                           "<InstituicaoFinanceira> CIELO </InstituicaoFinanceira>"
                                           "<Parcelas>3</Parcelas><UltimosQuatroDigitos>123456"
                                           "</UltimosQuatroDigitos><CodigoPagamento>PG-9</CodigoPagamento>"
                                           "<ValorPagamento>25,90</ValorPagamento><idFila>77</idFila>"
                                           "<Tipo>2</Tipo></Resposta>"));
    }

    std::unique_ptr<test::IntegradorStandin> responder;
};

} // namespace

// The sign of the result tells how the payment was taken: the same kind of id comes back as -991
// when the validator only stored it locally and as 992 when it was sent.
TEST_F(Validador, ChaveDeRequisicaoPeloSerialEPagamentoLocal)
{
    responder->responde([](const QString &c) {
        return resposta(c,
                        QStringLiteral("<Resposta><IDPagamento>991</IDPagamento><Mensagem>Ok</Mensagem>"
                                       "<StatusPagamento>ArmazenamentoLocal</StatusPagamento></Resposta>"));
    });
    struct Caso
    {
        const char *serial;
        QString chave;
    };
    // "TEF" in either case and an empty serial use the default key; a serial registered in
    // TB_CADASTRO_POS uses the CHAVE_REQUISICAO of its row.
    const Caso casos[] = {{"TEF", fiscal::kChaveAcessoValidadorPadrao},
                          {"tef", fiscal::kChaveAcessoValidadorPadrao},
                          {"", fiscal::kChaveAcessoValidadorPadrao},
                          {"POS-77", QStringLiteral("11111111-2222-3333-4444-555555555555")}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.serial);
        TSat sat(1, &conexao());
        EXPECT_EQ(sat.EnviarPagamento(QString::fromLatin1(c.serial), Currency::fromDouble(1.8),
                                      Currency::fromDouble(10)),
                  -991);
        // A call adds its request at the end of the list, so last() is the one sent in this round
        // of the loop.
        const QString comando = responder->comandos().last();
        EXPECT_EQ(campo(comando, QStringLiteral("ChaveRequisicao")), c.chave);
        EXPECT_EQ(campo(comando, QStringLiteral("chaveAcessoValidador")),
                  QStringLiteral("CHAVE-VALIDADOR-1"));
        EXPECT_EQ(campo(comando, QStringLiteral("SerialPos")), QString::fromLatin1(c.serial));
        EXPECT_EQ(campo(comando, QStringLiteral("Estabelecimento")), QStringLiteral("10"));
        // The CNPJ comes from the emitter stored with punctuation and is sent as digits only. The
        // amounts go out with a point and two decimals: 1.8 becomes "1.80" and 10 becomes "10.00".
        EXPECT_EQ(campo(comando, QStringLiteral("Cnpj")), QStringLiteral("11222333000181"));
        EXPECT_EQ(campo(comando, QStringLiteral("IcmsBase")), QStringLiteral("1.80"));
        EXPECT_EQ(campo(comando, QStringLiteral("ValorTotalVenda")), QStringLiteral("10.00"));
        EXPECT_EQ(campo(comando, QStringLiteral("HabilitarMultiplosPagamentos")), QStringLiteral("true"));
        EXPECT_EQ(campo(comando, QStringLiteral("CodigoMoeda")), QStringLiteral("BRL"));
        EXPECT_EQ(campo(comando, QStringLiteral("OrigemPagamento")), QStringLiteral("estabelecimento"));
    }
    // Checked once after the loop, since the messages of all four payments gather in the same
    // hook; a locally stored payment is no reason to tell the operator anything.
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(QLatin1Char('|')).toStdString();

    // the installation's fixed key is a setting
    platform::IniFile ini(QDir(platform::programFolder()).filePath(QStringLiteral("tavil.ini")));
    // Written only after the table above has been checked, because from here on a TEF payment no
    // longer uses kChaveAcessoValidadorPadrao.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("SAT"), QStringLiteral("CHAVE_REQUISICAO_VALIDADOR"),
                                QStringLiteral("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE")));
    responder->responde([](const QString &c) {
        return resposta(c, QStringLiteral("<Resposta><IDPagamento>992</IDPagamento>"
                                          "<StatusPagamento>Enviado</StatusPagamento></Resposta>"));
    });
    TSat sat(1, &conexao());
    EXPECT_EQ(sat.EnviarPagamento(QStringLiteral("TEF"), Currency(), Currency::fromDouble(5)), 992);
    EXPECT_EQ(campo(responder->comandos().last(), QStringLiteral("ChaveRequisicao")),
              QStringLiteral("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE"));
}

// Goes through three ways for a payment to fail: refused when sent, not yet authorised, and
// refused when its status is announced. All three return 0 and leave TB_VFPE empty.
TEST_F(Validador, PagamentoRecusadoDevolveZeroENadaGrava)
{
    // The refusal shows in two places, the error text instead of "ok" and an IDPagamento of 0. The
    // operator gets the validator's text after a fixed heading.
    responder->responde([](const QString &c) {
        return resposta(c, QStringLiteral("<Resposta><IDPagamento>0</IDPagamento></Resposta>"),
                        QStringLiteral("Chave de requisição inválida"));
    });
    TSat sat(1, &conexao());
    EXPECT_EQ(sat.EnviarPagamento(QStringLiteral("POS-77"), Currency(), Currency::fromDouble(10)), 0);
    EXPECT_EQ(mensagens(),
              QStringList({QStringLiteral("Erro ao validar o pagamento: \r\rChave de requisição inválida")}));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_VFPE")), QStringLiteral("0"));

    // a POS payment not yet authorised: nothing stored
    responder->responde([](const QString &c) { return cartao(c, QStringLiteral("Aguardando")); });
    EXPECT_EQ(sat.VerificaStatusValidador(77), 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_VFPE")), QStringLiteral("0"));
    EXPECT_EQ(campo(responder->comandos().last(), QStringLiteral("idFila")), QStringLiteral("77"));

    // a TEF status the validator refuses
    hook->clear();
    // The integrator itself reports "ok" here; the refusal is only the text in retorno, where an
    // accepted status has a number, as in the next test.
    responder->responde([](const QString &c) {
        return resposta(c,
                        QStringLiteral("<Resposta><retorno>Pagamento não encontrado</retorno></Resposta>"));
    });
    EXPECT_EQ(sat.EnviaStatusPagamento(77, QStringLiteral("123"), QStringLiteral("412345"),
                                       QStringLiteral("X"), QStringLiteral("12/29"), QStringLiteral("CIELO"),
                                       1, QStringLiteral("P"), Currency::fromDouble(10), QStringLiteral("1"),
                                       1234, false),
              0);
    EXPECT_EQ(mensagens(),
              QStringList({QStringLiteral(
                  "Não foi possível enviar o status do pagamento: \r\rPagamento não encontrado")}));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_VFPE")), QStringLiteral("0"));
}

// Follows two cards into TB_VFPE, one read back from a POS and one announced by a TEF payment, and
// then looks for traces of them in the log and the exchange folders.
TEST_F(Validador, CartaoDoPOSGravadoSemNomeNemValidadeNoLog)
{
    // The code has blanks around it and leading zeros. It must be stored as "004512", so it is
    // trimmed but never turned into a number.
    responder->responde([](const QString &c) { return cartao(c, QStringLiteral(" 004512 ")); });
    TSat sat(1, &conexao());
    const int id = sat.VerificaStatusValidador(77);
    // Fatal, because the result is the ID used to find the row; 0 would mean that nothing was
    // stored.
    ASSERT_GT(id, 0);
    // Traces the clean-up of the sample answer: "123456" is cut to its first four digits, 1234,
    // and "25,90" is stored as 25.9. The queue number 77 goes to ID_FILA, while the local payment
    // id stays null.
    EXPECT_EQ(
        linhas(QStringLiteral("select CODIGO_AUTORIZACAO, BIN, DONO_CARTAO, DATA_EXPIRACAO, "
                              "INSTITUICAO_FINANCEIRA, PARCELAS, ULTIMOS_QUATRO_DIGITOS, VALOR_PAGAMENTO, "
                              "CODIGO_PAGAMENTO, ID_FILA, TIPO, DESC_AUTORIZACAO, ID_PAGAMENTO_LOCAL from "
                              "TB_VFPE where ID = %1")
                   .arg(id)),
        QStringList(
            {QStringLiteral("004512|412345|FULANO DE TAL|12/29|CIELO|3|1234|25.9|PG-9|77|2|POS|<null>")}));

    // a TEF payment announced through the validator
    responder->responde([](const QString &c) {
        return resposta(c, QStringLiteral("<Resposta><retorno>1</retorno></Resposta>"));
    });
    // The final false sends the status through the validator, so 88 is stored as a queue number.
    // Blanks around the card number, holder and institution are dropped, and the last digits,
    // given as 0, are stored as 0.
    const int tef = sat.EnviaStatusPagamento(88, QStringLiteral("555"), QStringLiteral(" 498765 "),
                                             QStringLiteral(" CICLANO "), QStringLiteral("01/30"),
                                             QStringLiteral(" REDE "), 2, QStringLiteral("PG-10"),
                                             Currency::fromDouble(40.5), QStringLiteral("1"), 0, false);
    // A greater id shows that a second row was added and the POS row was not reused.
    ASSERT_GT(tef, id);
    EXPECT_EQ(linhas(QStringLiteral(
                         "select BIN, DONO_CARTAO, INSTITUICAO_FINANCEIRA, ULTIMOS_QUATRO_DIGITOS, "
                         "ID_FILA, ID_PAGAMENTO_LOCAL, TIPO, DESC_AUTORIZACAO from TB_VFPE where ID = %1")
                         .arg(tef)),
              QStringList({QStringLiteral("498765|CICLANO|REDE|0|88|<null>|1|TEF")}));
    const QString comando = responder->comandos().last();
    // the card holder as the request writes a text field: without its surrounding blanks
    EXPECT_EQ(campo(comando, QStringLiteral("DonoCartao")), QStringLiteral("CICLANO"));
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(QLatin1Char('|')).toStdString();

    // no request or answer file with the card data stays in the exchange folders
    EXPECT_TRUE(QDir(entrada()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(saida()).entryList(QDir::Files).isEmpty());
    const QString log = logMfe();
    // Shows that the exchange was logged at all; for a missing log logMfe returns an empty text,
    // and the loop below would pass on it.
    EXPECT_TRUE(log.contains(QStringLiteral("VerificarStatusValidador"))) << log.toStdString();
    // Both directions are covered: FULANO and 12/29 came in with an answer, CICLANO and 01/30 went
    // out in a request.
    for (const char *segredo : {"FULANO", "12/29", "CICLANO", "01/30"})
        EXPECT_FALSE(log.contains(QString::fromLatin1(segredo))) << segredo;
}

// With the last argument true the number is a local payment id, the kind that EnviarPagamento
// returns as negative. It goes to ID_PAGAMENTO_LOCAL and ID_FILA stays null, the reverse of the
// announced payment in the previous test.
TEST_F(Validador, PagamentoLocalGravadoSemTroca)
{
    TSat sat(1, &conexao());
    const int id = sat.EnviaStatusPagamento(991, QStringLiteral("777"), QStringLiteral("412345"),
                                            QStringLiteral("FULANO"), QStringLiteral("12/29"),
                                            QStringLiteral("CIELO"), 1, QStringLiteral("PG"),
                                            Currency::fromDouble(10), QStringLiteral("1"), 4321, true);
    ASSERT_GT(id, 0);
    // No answer was set for the responder, and the empty list shows that none was needed: the row
    // is written without asking the validator.
    EXPECT_TRUE(responder->comandos().isEmpty());
    EXPECT_EQ(linhas(QStringLiteral("select ID_FILA, ID_PAGAMENTO_LOCAL, DESC_AUTORIZACAO from TB_VFPE")),
              QStringList({QStringLiteral("<null>|991|TEF")}));
    // a local payment never gets a fiscal answer (it has no queue number)
    sat.RespostaFiscal(991);
    EXPECT_TRUE(responder->comandos().isEmpty());
}

// RespostaFiscal starts from the queue number alone: ID_FILA leads to the TB_VFPE row, its
// ID_NUMPAG to the payment, that to the sale, and the sale to the key in TB_SAT. The rows below
// build that chain link by link.
TEST_F(Validador, RespostaFiscalGuardaOIdentificador)
{
    const int venda = gravaVenda();
    // Acts only if recording the sale has already made a TB_SAT row; an update that finds no row
    // does nothing, and the insert further down then supplies it. Either way one key and the
    // number 11 are in place.
    executa(QStringLiteral("update TB_SAT set CHAVE = 'CFe23240311222333000181590000123450000011234', "
                           "NUMERO_CFE = 11 where ID_NFVENDA = %1")
                .arg(venda));
    const QString numpag =
        valor(QStringLiteral("select first 1 ID_NUMPAG from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = %1")
                  .arg(venda));
    // Fatal, since the number is put straight into the text of the insert below, and an empty one
    // would make it invalid SQL.
    ASSERT_FALSE(numpag.isEmpty());
    if (valor(QStringLiteral("select count(*) from TB_SAT where ID_NFVENDA = %1").arg(venda)) ==
        QStringLiteral("0"))
        executa(QStringLiteral("insert into TB_SAT (ID_NFVENDA, CHAVE, NUMERO_CFE) values (%1, "
                               "'CFe23240311222333000181590000123450000011234', 11)")
                    .arg(venda));
    executa(QStringLiteral(
                "insert into TB_VFPE (ID, ID_NUMPAG, ID_FILA, CODIGO_AUTORIZACAO, CODIGO_PAGAMENTO, TIPO, "
                "INSTITUICAO_FINANCEIRA) values (1, %1, 55, 'NSU1', 'AP1', 2, 'CIELO')")
                .arg(numpag));
    // a queue number of a sale without TB_SAT: nothing happens
    executa(QStringLiteral("insert into TB_VFPE (ID, ID_NUMPAG, ID_FILA) values (2, -1, 56)"));

    // an answer that is not a number: shown, nothing stored
    responder->responde([](const QString &c) {
        return resposta(c, QStringLiteral("<Resposta><retorno>Pagamento inexistente</retorno></Resposta>"));
    });
    TSat sat(1, &conexao());
    // The result is empty here and also after the successful call below, so it does not tell the
    // two apart; the message and ID_RESPOSTA_FISCAL do.
    EXPECT_EQ(sat.RespostaFiscal(55), QString());
    EXPECT_EQ(mensagens(), QStringList({QStringLiteral("Pagamento inexistente")}));
    EXPECT_EQ(valor(QStringLiteral("select ID_RESPOSTA_FISCAL from TB_VFPE where ID = 1")), QString());

    responder->responde([](const QString &c) {
        return resposta(c, QStringLiteral("<Resposta><retorno>90210</retorno></Resposta>"));
    });
    // The same row is asked again after the failed attempt, which must not have blocked it. The
    // numeric answer 90210 is then stored as ID_RESPOSTA_FISCAL.
    EXPECT_EQ(sat.RespostaFiscal(55), QString());
    EXPECT_EQ(valor(QStringLiteral("select ID_RESPOSTA_FISCAL from TB_VFPE where ID = 1")),
              QStringLiteral("90210"));
    const QString comando = responder->comandos().last();
    EXPECT_EQ(campo(comando, QStringLiteral("idFila")), QStringLiteral("55"));
    EXPECT_EQ(campo(comando, QStringLiteral("ChaveAcesso")),
              QStringLiteral("CFe23240311222333000181590000123450000011234"));
    // The request uses other names than the table: CODIGO_AUTORIZACAO goes out as Nsu,
    // CODIGO_PAGAMENTO as NumerodeAprovacao, TIPO as Bandeira, INSTITUICAO_FINANCEIRA as
    // Adquirente, and NUMERO_CFE from TB_SAT as NumeroDocumento.
    EXPECT_EQ(campo(comando, QStringLiteral("Nsu")), QStringLiteral("NSU1"));
    EXPECT_EQ(campo(comando, QStringLiteral("NumerodeAprovacao")), QStringLiteral("AP1"));
    EXPECT_EQ(campo(comando, QStringLiteral("Bandeira")), QStringLiteral("2"));
    EXPECT_EQ(campo(comando, QStringLiteral("Adquirente")), QStringLiteral("CIELO"));
    EXPECT_EQ(campo(comando, QStringLiteral("NumeroDocumento")), QStringLiteral("11"));

    // The responder would still answer 90210, so an empty result proves little by itself; the
    // unchanged number of requests shows that nothing was sent for the row without a sale.
    const int enviados = responder->comandos().size();
    EXPECT_EQ(sat.RespostaFiscal(56), QString());
    EXPECT_EQ(responder->comandos().size(), enviados);
}

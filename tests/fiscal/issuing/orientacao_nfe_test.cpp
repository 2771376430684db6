// The guidance of a failed send over the message hook: which dialogs each error text and status gives.
#include "fiscal/issuing/orientacao_nfe.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fiscal/issuing/consulta_situacao_nfe.h"
#include "platform/core/program_folder.h"
#include "support/recording_message_hook.h"

using namespace tavil::fiscal;

// Drives the guidance for a failed NF-e send with made-up errors and checks the dialogs or texts
// that come out. A test fills a TContextoOrientacaoNFe with the error text, sometimes a status and
// callbacks, and passes it to OrientaErroNFe, whose dialogs the recording hook keeps. The hook has
// to be installed, with its answers set, before that call, since the dialogs are raised inside it.
// OrientacoesCadastroNFe returns its guidance as a list, so its tests need no hook.
// NumeroReciboDoXML is checked on its own, from text to text.
TEST(OrientacaoNFe, CadaErroMostraSuasOrientacoes)
{
    struct Caso
    {
        // Names the case in SCOPED_TRACE, so a failed check inside the loop says which row it
        // belongs to.
        const char *nome;
        QString mensagem;
        int status;
        QStringList inicios; // the start of each dialog after the error text, in order
    };
    // The first row has two faults in one text, CNPJ and UF, and expects two dialogs in that
    // order; the other rows expect one. The double space in the CNPJ line is part of the expected
    // text, because startsWith compares character by character. In the rows for 203 and for the
    // series, the expected start is the error text itself: no further guidance is required there.
    const std::vector<Caso> casos = {
        {"cnpj_e_uf",
         QStringLiteral("Rejeição: CNPJ do destinatário inválido; UF divergente"),
         999,
         {QStringLiteral("Dados Incompletos ou Inválidos  - Confira e cadastre de forma correta. (CNPJ)"),
          QStringLiteral("Dados Incompletos ou Inválidos - Confira e cadastre de forma correta. (Estado)")}},
        {"506",
         QStringLiteral("Rejeição: Data de Saída menor que a Data de Emissão"),
         506,
         {QStringLiteral("Rejeição: Data-Hora de saída é menor que a Data-Hora de emissão")}},
        {"508",
         QStringLiteral("Rejeição: CST incompatível na operação com Não Contribuinte"),
         508,
         {QStringLiteral("Rejeição: CST incompatível na operação com Não Contribuinte. Operação")}},
        {"600",
         QStringLiteral("Rejeição: CSOSN incompatível na operação com Não Contribuinte"),
         600,
         {QStringLiteral("Rejeição: CSOSN incompatível na operação com Não Contribuinte. Operação")}},
        {"105",
         QStringLiteral("Lote em processamento"),
         105,
         {QStringLiteral("Nota enviada para a Sefaz encontra-se em processo de autorização.")}},
        {"desconhecido",
         QStringLiteral("Rejeição: Emissor não habilitado para emissão"),
         203,
         {QStringLiteral("Rejeição: Emissor não habilitado para emissão")}},
        {"serie_900",
         QStringLiteral("Série fora a faixa permitida, faixa permitida 900 à 999"),
         0,
         {QStringLiteral("Série fora a faixa permitida, faixa permitida 900 à 999")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new hook for each case, so the count below covers the dialogs of this case alone.
        auto hook = tavil::test::RecordingMessageHook::install();
        TContextoOrientacaoNFe ctx;
        ctx.mensagem = c.mensagem;
        ctx.status = c.status;
        OrientaErroNFe(ctx);
        const QStringList textos = hook->texts();
        // An ASSERT because the loop below indexes inicios by the position of the dialog: one
        // dialog too many would read past its end. It leaves the whole test, so the rows after a
        // wrong count are not run.
        ASSERT_EQ(textos.size(), c.inicios.size()) << qPrintable(textos.join(QStringLiteral("\n---\n")));
        for (qsizetype i = 0; i < textos.size(); ++i) {
            const QString &t = textos[i];
            // Two layouts are accepted: the guidance alone, or the error text, two carriage
            // returns and then the guidance. Status 203 passes by the first, as the dialog may
            // simply repeat the error. Only the start is compared, so the rest of a long dialog
            // can change without touching this table.
            EXPECT_TRUE(t.startsWith(c.inicios[i]) ||
                        t.startsWith(c.mensagem + QStringLiteral("\r\r") + c.inicios[i]))
                << qPrintable(t);
        }
    }
}

// A timeout must give a single dialog, the one about the connection, and no second one repeating
// the raw error.
TEST(OrientacaoNFe, TempoLimiteMostraSoAOrientacaoDeConexao)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TContextoOrientacaoNFe ctx;
    // The status is not set, so the guidance has only this text to go by: the internal code 28,
    // the HTTP code 0 and the words on the time limit.
    ctx.mensagem =
        QStringLiteral("Erro Interno: 28\r\nErro HTTP: 0\r\nURL: https://127.0.0.1/ws\r\nO tempo limite da "
                       "operação foi atingido");
    OrientaErroNFe(ctx);
    // Must stop the test on failure, since front() on an empty list is undefined.
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(
        hook->texts().front().contains(QStringLiteral("Sistema sem resposta dos servidores da Sefaz.")));
    EXPECT_TRUE(hook->texts().front().contains(QStringLiteral("- Tente novamente mais tarde.")));
}

// Two openings of the text times two codes make four runs, each expecting one dialog. Code 7 must
// be told as a server that could not be reached and code 6 as an address that was not found,
// although the closing sentence of the error is the same in both.
TEST(OrientacaoNFe, AFailedConnectionIsSaidInWordsWithWhatToDo)
{
    // the transport's failure as it is raised, alone and as the authorisation service wraps it (the service
    // found inoperative): its words, never libcurl's own text
    for (const QString &servico :
         {QString(),
          QStringLiteral("WebService: http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4\r\n- "
                         "Inativo ou Inoperante tente novamente.\r\n")})
        for (const auto &[codigo, causa] :
             {std::pair{"7", "não foi possível conectar ao servidor da SEFAZ"},
              std::pair{"6", "o endereço do servidor da SEFAZ não foi encontrado"}}) {
            // Installed inside the inner loop, so one combination's dialog is not counted in the
            // next.
            auto hook = tavil::test::RecordingMessageHook::install();
            TContextoOrientacaoNFe ctx;
            // The call to arg binds tighter than the plus sign, so the code replaces %1 in the
            // literal only and the service prefix is joined on afterwards, untouched.
            ctx.mensagem =
                servico + QStringLiteral("Erro Interno: %1\r\nErro HTTP: 0\r\nURL: https://127.0.0.1/ws\r\n"
                                         "Não foi possível estabelecer conexão com o servidor")
                              .arg(QLatin1String(codigo));
            OrientaErroNFe(ctx);
            ASSERT_EQ(hook->texts().size(), 1) << codigo << " " << servico.toStdString();
            const QString texto = hook->texts().front();
            // Checked from the first character, so the wrapped error must also open with the
            // explanation and not with the service prefix. The cause is a plain char text with
            // accents and therefore goes through fromUtf8.
            EXPECT_TRUE(texto.startsWith(QStringLiteral("Não foi possível transmitir a NF-e: ") +
                                         QString::fromUtf8(causa)))
                << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("O que fazer: verifique a conexão")));
            EXPECT_TRUE(texto.endsWith(QStringLiteral(
                "Não foi possível estabelecer conexão com o servidor"))); // the transport's words last
        }
}

// For status 703 the guidance announces the update of the issue date and time, calls the
// correction once and shows nothing else.
TEST(OrientacaoNFe, DataHora703CorrigeSemOutraMensagem)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    int correcoes = 0;
    TContextoOrientacaoNFe ctx;
    ctx.mensagem = QStringLiteral("Rejeição: Data-Hora de Emissão posterior ao horário de recebimento");
    ctx.status = 703;
    // Counts its calls and returns true. The single dialog expected below holds for that result; a
    // callback returning false is not covered here.
    ctx.corrigeDataHora = [&] {
        ++correcoes;
        return true;
    };
    OrientaErroNFe(ctx);
    EXPECT_EQ(correcoes, 1);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(
        hook->texts().front().contains(QStringLiteral("O sistema irá atualizar Data e Hora de Emissão")));
}

// With nfe left at its default, a duplicate is put to the user as a question, and the answer
// decides whether the situation is queried. Compare the next test, which sets nfe and expects no
// question for the same status.
TEST(OrientacaoNFe, DuplicidadePerguntaEConsultaNoSim)
{
    for (const int resposta : {int(tavil::platform::AnswerYes), int(tavil::platform::AnswerNo)}) {
        auto hook = tavil::test::RecordingMessageHook::install();
        // Queued before the call because the question is answered while OrientaErroNFe runs. One
        // answer is enough, as one question is expected.
        hook->answers = {resposta};
        int consultas = 0;
        TContextoOrientacaoNFe ctx;
        ctx.mensagem = QStringLiteral("Rejeição: Duplicidade de NF-e");
        ctx.status = 539;
        ctx.consultaSituacao = [&] { ++consultas; };
        OrientaErroNFe(ctx);
        // Yes must query exactly once and No not at all; the question itself is expected in both
        // runs.
        EXPECT_EQ(consultas, resposta == tavil::platform::AnswerYes ? 1 : 0);
        ASSERT_EQ(hook->entries().size(), 1u);
        EXPECT_TRUE(hook->entries().front().question);
        EXPECT_EQ(hook->entries().front().caption, QStringLiteral("Consultar NFe"));
    }
}

// The authority holds this very document (204): its situation is queried, nothing asked or shown; the same
// number under another key (539) is told and not queried.
TEST(OrientacaoNFe, MesmoDocumentoConsultadoSemPerguntarOutraChaveSoInformada)
{
    // The last two numbers are the expected counts of queries and of dialogs. They are opposites:
    // 204 gives 1 and 0, 539 gives 0 and 1.
    struct Caso
    {
        int status;
        const char *mensagem;
        int consultas;
        int mensagens;
    };
    for (const Caso &caso :
         {Caso{204, "Rejeição: Duplicidade de NF-e [nProt:135240000000001][dhAut:2024-05-10T10:00:00-03:00]",
               1, 0},
          Caso{539,
               "Rejeição: Duplicidade de NF-e, com diferenca na Chave de Acesso "
               "[chNFe:35240511222333000181550010000000011102030401][nProt:135240000000001]",
               0, 1}}) {
        SCOPED_TRACE(caso.status);
        auto hook = tavil::test::RecordingMessageHook::install();
        int consultas = 0;
        TContextoOrientacaoNFe ctx;
        ctx.mensagem = QString::fromUtf8(caso.mensagem);
        // Sets this test apart from the one above, where the flag is not set and status 539 leads
        // to a question.
        ctx.nfe = true;
        ctx.status = caso.status;
        // Given in both cases, so a count of zero for 539 means that the query was not called, not
        // that there was none to call.
        ctx.consultaSituacao = [&] { ++consultas; };
        OrientaErroNFe(ctx);
        EXPECT_EQ(consultas, caso.consultas);
        EXPECT_EQ(int(hook->entries().size()), caso.mensagens)
            << qPrintable(hook->texts().join(QLatin1Char('\n')));
        // For 204 there is nothing to loop over. For 539 the count above has already required one
        // dialog, so these checks do run on it.
        for (const auto &e : hook->entries()) {
            EXPECT_FALSE(e.question);
            EXPECT_TRUE(e.text.contains(QStringLiteral("com outra chave de acesso")));
        }
    }
}

// With no support portal configured (the shipped settings), the secure-channel failure says what to install
// and offers no link to open.
TEST(OrientacaoNFe, CanalSeguroSemPortalDizOQueInstalar)
{
    // Relies on no program folder being left behind by another test; the portal test below puts it
    // back to empty for this reason.
    auto hook = tavil::test::RecordingMessageHook::install();
    TContextoOrientacaoNFe ctx;
    ctx.mensagem = QStringLiteral("Erro Interno: 60 Ocorreu um erro no suporte a canais seguros: ");
    OrientaErroNFe(ctx);
    // Set once one dialog holds the whole advice. The loop alone would pass with no dialogs at
    // all, so the check after it is what demands the advice.
    bool orientou = false;
    for (const auto &e : hook->entries()) {
        EXPECT_FALSE(e.question) << qPrintable(e.text);
        EXPECT_FALSE(e.text.contains(QStringLiteral("/artigos/"))) << qPrintable(e.text);
        EXPECT_FALSE(e.text.contains(QStringLiteral("Acessar artigo"))) << qPrintable(e.text);
        // The three terms must stand in the same dialog; finding them spread over several does not
        // count. Once true, the result stays true through the remaining dialogs.
        orientou = orientou || (e.text.contains(QStringLiteral("cadeia de certificados")) &&
                                e.text.contains(QStringLiteral("ca-certificates")) &&
                                e.text.contains(QStringLiteral("CA_BUNDLE")));
    }
    EXPECT_TRUE(orientou) << qPrintable(hook->texts().join(QStringLiteral("\n---\n")));
}

// With a support portal configured, the secure-channel failure asks whether to open the article on the
// chain, in the words of the guidance: the error, an empty line, what to install, the address and the
// question.
TEST(OrientacaoNFe, CanalSeguroComPortalPerguntaPeloArtigo)
{
    // Stands in as the program folder and is deleted when the test ends, so the setting written
    // into it does not outlive the test.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    {
        // The inner block closes the file on leaving it, so its contents are written out before
        // the guidance reads the settings.
        QFile ini(QDir(pasta.path()).filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Text));
        // The configured address ends in a slash, and the expected question has just one slash
        // before the article path.
        ini.write("[SUPORTE_NFE]\nSITE_SUPORTE=https://suporte.exemplo.com.br/\n");
    }
    tavil::platform::setProgramFolder(pasta.path());
    auto hook = tavil::test::RecordingMessageHook::install();
    // Declines the question, so the test does not go down the path that opens the article.
    hook->defaultAnswer = tavil::platform::AnswerNo;
    TContextoOrientacaoNFe ctx;
    ctx.mensagem = QStringLiteral("Erro Interno: 60 Ocorreu um erro no suporte a canais seguros: ");
    OrientaErroNFe(ctx);
    // Restored before the checks and before the temporary folder goes away; otherwise later tests
    // would look for their settings in a deleted folder and the test without a portal could change
    // its result.
    tavil::platform::setProgramFolder(QString());
    QStringList perguntas;
    // Keeps the questions only, so a plain dialog shown besides them does not fail the test.
    for (const auto &e : hook->entries())
        if (e.question)
            perguntas << e.text;
    // Compares the whole list, which requires exactly one question and its full wording, line
    // breaks included.
    EXPECT_EQ(
        perguntas,
        QStringList({ctx.mensagem +
                     QStringLiteral("\r\rÉ necessário instalar a cadeia de certificados do estado ou do "
                                    "emissor do certificado. \rAcesse o endereço "
                                    "https://suporte.exemplo.com.br/artigos/175 e siga os "
                                    "procedimentos.\rAcessar artigo?")}))
        << qPrintable(hook->texts().join(QStringLiteral("\n---\n")));
}

// When the error names an item, the guidance asks produtoDoItem for the product and prints it.
// Here [nItem:2] leads to item 2 and its description in the text.
TEST(OrientacaoNFe, NCMComItemNomeiaOProduto)
{
    TContextoOrientacaoNFe ctx;
    ctx.mensagem = QStringLiteral("Rejeição: NCM inexistente [nItem:2]");
    // Answers for item 2 only; a wrong item number would leave the product out and fail the
    // comparison.
    ctx.produtoDoItem = [](int item) {
        return item == 2 ? QStringLiteral("12 - REFRIGERANTE 2L") : QString();
    };
    const QStringList l = OrientacoesCadastroNFe(ctx);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l.front(),
              ctx.mensagem + QStringLiteral("\r\rO seguinte produto está com o NCM incorreto: \r   12 - "
                                            "REFRIGERANTE 2L\r\r-  Acesse o cadastro do produto no módulo "
                                            "Estoque.\r-  Altere o NCM para um código Válido.\r-  Em caso "
                                            "de dúvida, consulte seu contador.\r"));
}

// The rows only the NF-e carries, and those whose lines differ from the NFC-e's, read as they always did.
TEST(OrientacaoNFe, LinhasPropriasDaNFe)
{
    // Shared by the CNPJ and telephone rows, which must list the same four registers in the same
    // order.
    const QString cadastros = QStringLiteral("- Cadastro do Cliente\r- Cadastro do Fornecedor\r- Cadastro do "
                                             "Emitente\r- Cadastro da Transportadora\r");
    // Has one space before the hyphen. The CNPJ row has two and is therefore written out in full
    // instead of using this text.
    const QString incompletos = QStringLiteral("Dados Incompletos ou Inválidos - Confira e cadastre de forma "
                                               "correta.");
    const QString glp = QStringLiteral("- Para produtos com código ANP = \"210203001\", informe também os "
                                       "percentuais de mistura GLP.\r");
    struct Caso
    {
        QString mensagem;
        // Changes the guidance for the same error: with uCom, true asks for an export unit in the
        // units register, false points to the product register.
        bool estrangeiro;
        QString depois; // the guidance after the error text and "\r\r"
    } casos[] = {
        {QStringLiteral("Rejeição: CNPJ do contador inválido"), false,
         QStringLiteral("Dados Incompletos ou Inválidos  - Confira e cadastre de forma correta. (CNPJ)\r") +
             cadastros +
             QStringLiteral("- CNPJ Contador - (Acesse configurações no Gerenciador de NFe).\r- Certificado "
                            "Digital Incorreto\r")},
        {QStringLiteral("Rejeição: fone inválido"), false,
         QStringLiteral(
             "Telefone Incompleto ou Inválido (máximo 14 caracteres) - Confira e cadastre de forma "
             "correta. (Telefone)\r") +
             cadastros},
        {QStringLiteral("Rejeição: cProdANVISA inválido"), false,
         incompletos + QStringLiteral(" (Código da Anvisa)\r- Cadastro do Produto\r")},
        {QStringLiteral("Rejeição: descANP não informado"), false,
         QStringLiteral("Dados Incorretos lançados na nota - Confira e cadastre de forma correta.\r- Informe "
                        "a Descrição do ANP.\r") +
             glp + QStringLiteral("- Cadastro do Produto\r")},
        {QStringLiteral("Rejeição: uCom inválido"), true,
         incompletos + QStringLiteral(" (Unidade de Medida Exportação)\r- Para este tipo de nota, configure "
                                      "uma unidade de exportação no cadastro de unidades de medidas.\r- "
                                      "Cadastro de Unidades de Medida: Estoque > Arquivo > Unidades de "
                                      "Medida\r")},
        {QStringLiteral("Rejeição: uCom inválido"), false,
         incompletos + QStringLiteral(" (Unidade de Medida)\r- Cadastro do Produto\r")},
        {QStringLiteral("Rejeicao: a Sefaz do destinatário não permite contribuinte isento de Inscrição "
                        "Estadual"),
         false,
         incompletos + QStringLiteral("\r- Entre em contato com o cliente da nota fiscal e verifique se o "
                                      "mesmo possui Inscrição Estadual e é Contribuinte, ou é Não "
                                      "Contribuinte.\r- Após, acesse o cadastro do cliente, no módulo de "
                                      "Clientes, e efetue o ajuste na IE.\r")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        TContextoOrientacaoNFe ctx;
        ctx.mensagem = c.mensagem;
        ctx.estrangeiro = c.estrangeiro;
        // Equality with a list of one also requires that no other row of guidance answers to the
        // same error text.
        EXPECT_EQ(OrientacoesCadastroNFe(ctx), QStringList{c.mensagem + QStringLiteral("\r\r") + c.depois});
    }
    // The CFOP guidance carries a long list of codes, so it is checked at its start, at one entry
    // inside, at one code that must be absent and at its end, not as a whole.
    TContextoOrientacaoNFe cfop;
    cfop.mensagem = QStringLiteral("Rejeição: CFOP de operação inválida");
    const QStringList l = OrientacoesCadastroNFe(cfop);
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(
        l.front().startsWith(cfop.mensagem + QStringLiteral("\r\r") + incompletos +
                             QStringLiteral(" (CFOP)\r- Cadastro do Produto\r\r CFOPs aceitos pela "
                                            "NFCe: \r– 5.101: Venda de produção do estabelecimento\r")));
    EXPECT_TRUE(
        l.front().contains(QStringLiteral("\r– 5.401: Venda de produção do estabelecimento em operação")));
    EXPECT_FALSE(l.front().contains(QStringLiteral("5.667")));
    EXPECT_TRUE(l.front().endsWith(QStringLiteral("– 5.933: Prestação de serviço tributado pelo ISSQN (Nota "
                                                  "Fiscal conjugada)\r")));
}

// The item of the NCM error is read from its own mark, even when the text holds another bracket before it.
TEST(OrientacaoNFe, NCMLeOItemDaSuaMarca)
{
    TContextoOrientacaoNFe ctx;
    ctx.mensagem = QStringLiteral("[778] Rejeição: NCM inexistente [nItem:2]");
    // Returns an empty text for other numbers, so reading 778 from the first bracket would lose
    // the product name and fail the check below.
    ctx.produtoDoItem = [](int item) {
        return item == 2 ? QStringLiteral("12 - REFRIGERANTE 2L") : QString();
    };
    const QStringList l = OrientacoesCadastroNFe(ctx);
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(
        l.front().startsWith(ctx.mensagem + QStringLiteral("\r\rO seguinte produto está com o NCM "
                                                           "incorreto: \r   12 - REFRIGERANTE 2L\r\r")))
        << l.front().toStdString();
}

// The number is cut out between the opening and closing marks. The first input never closes its
// outer element and still yields the number, so the text need not be well-formed XML.
TEST(NumeroReciboDoXML, TextoEntreAsMarcas)
{
    EXPECT_EQ(NumeroReciboDoXML(QStringLiteral("<retEnviNFe><infRec><nRec>351000000000123</nRec></infRec>")),
              QStringLiteral("351000000000123"));
    // No mark gives an empty text, not an error.
    EXPECT_EQ(NumeroReciboDoXML(QStringLiteral("<retEnviNFe><cStat>103</cStat></retEnviNFe>")), QString());
    // The marks in the wrong order also give an empty text: the closing one counts only after the
    // opening one.
    EXPECT_EQ(NumeroReciboDoXML(QStringLiteral("</nRec><nRec>1")), QString());
}

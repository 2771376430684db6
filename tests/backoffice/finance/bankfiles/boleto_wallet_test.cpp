/*
 * Exercises the boleto wallet rules, the storing of wallets and the extraction of a key and
 * certificate from a PFX file. The tests declared with plain TEST call functions directly, while
 * the WalletTest ones use the fixture's connection. The usual path there is CarregaCarteira with a
 * new-wallet tag, edits to ctx.carteira, GravaCarteira, and then raw column reads through le() or
 * a second load. Saving writes a link row in TB_BANCO_CTA_CART and a data row in
 * TB_BANCO_CARTEIRA, joined by ID_CTA_CART, so several tests check that both appear or disappear
 * together.
 */
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "backoffice/finance/bankfiles/boleto_wallet.h"
#include "backoffice/finance/bankfiles/pem_extraction.h"
#include "shared/routines/text/stored_secret.h"
#include "standins/test_pki.h"
#include "wallet_fixture.h"

namespace tavil::backoffice {
namespace {

using test::WalletTest;

TEST(WalletRules, TypeListsByWalletThenBank)
{
    // One row per pair of wallet and bank. Wallet "109" appears for 341 and 237 and wallet "1" for
    // 756, 133 and 999, which shows that the bank decides the list when the wallet code is the
    // same. An unlisted bank gives an empty list.
    struct Caso
    {
        const char *carteira, *banco;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"17-019",
         "001",
         {"1 (nosso n.c/11 posições)", "2 (nosso n.c/17 posições)", "1 (nosso n.c/17 posições)"}},
        {"ECR", "033", {"101 (Simples C/Registro)"}},
        {"SIGCB SR", "104", {"Nosso nº c/ 17 posições"}},
        {"109", "341", {"1"}},
        {"109", "237", {"CNAB 400", "CNAB 240"}},
        {"1", "756", {"1 - Simples com Registro", "2 - Simples sem Registro"}},
        {"1", "133", {"CNAB 240", "CNAB 400", "API"}},
        {"112", "077", {"API v2"}},
        {"1", "999", {}},
    };
    // QStringList equality compares order as well as content, so moving a line in a list breaks
    // the test. Order matters because the first line is what a load falls back to for an unknown
    // stored type.
    for (const auto &c : casos)
        EXPECT_EQ(ListaTiposCarteira(QString::fromUtf8(c.carteira), QLatin1String(c.banco)), c.linhas)
            << c.carteira << " " << c.banco;
    EXPECT_EQ(ListaEspecies(QStringLiteral("422")).first(), QStringLiteral("01 DM Duplicata Mercantil"));
    EXPECT_EQ(ListaEspecies(QStringLiteral("001")).first(), QStringLiteral("01 CH Cheque"));
    // The search returns a position counted from 0: with "01 CH Cheque" at 0, the entry starting
    // with "23" is at 22.
    EXPECT_EQ(IndiceQueComeca(ListaEspecies(QStringLiteral("001")), QStringLiteral("23")), 22);
    // An empty prefix matches the start of whatever string it is compared with, so a bare
    // startsWith would answer 0. The expected -1 keeps a wallet without a species from selecting
    // the first one.
    EXPECT_EQ(IndiceQueComeca(ListaEspecies(QStringLiteral("001")), QString()), -1);
}

TEST(WalletRules, PresentationAndGenerationModeAreTables)
{
    const auto b001 = ApresentacaoBanco(QStringLiteral("001"), QStringLiteral("17-019"));
    EXPECT_TRUE(b001.faixas && b001.tipoCobranca && b001.cnab && !b001.jurosTipoEspecie && !b001.geracao);
    // For bank 033 the bank alone does not settle the cnab flag: wallet CSR leaves it off and ECR
    // turns it on.
    const auto b033 = ApresentacaoBanco(QStringLiteral("033"), QStringLiteral("CSR"));
    EXPECT_FALSE(b033.cnab);
    EXPECT_TRUE(ApresentacaoBanco(QStringLiteral("033"), QStringLiteral("ECR")).cnab);
    const auto b077 = ApresentacaoBanco(QStringLiteral("077"), QStringLiteral("112"));
    EXPECT_TRUE(!b077.faixas && b077.multaJuros && !b077.diasProtesto && b077.mensalForcado &&
                b077.clientId && b077.clientSecret && !b077.transmissaoRemessa && !b077.postoBeneficiario);
    const auto b756 = ApresentacaoBanco(QStringLiteral("756"), QStringLiteral("1"));
    EXPECT_TRUE(b756.listaProtesto756 && b756.protestar756 && b756.geracao && b756.hibrido &&
                b756.rotuloTaxaJuros);
    // An unknown bank with an empty wallet still gets an answer, here with the range fields
    // hidden.
    EXPECT_FALSE(ApresentacaoBanco(QStringLiteral("999"), {}).faixas);

    // The second argument tells generation through the API from a remittance file. For bank 133
    // the API locks the type and asks for a client secret, while the file route does neither lock
    // the type nor ask for a client id.
    const auto api133 = RegrasGeracao(QStringLiteral("133"), true, true);
    EXPECT_TRUE(api133.tipoTravadoApi && api133.rotulosCresol && api133.clientSecret && !api133.ferramentas);
    const auto rem133 = RegrasGeracao(QStringLiteral("133"), false, true);
    EXPECT_FALSE(rem133.tipoTravadoApi || rem133.clientId);
    // For bank 756 the hybrid flag needs both booleans: (true, true) gives it, while (true, false)
    // and (false, true) do not.
    EXPECT_TRUE(RegrasGeracao(QStringLiteral("756"), true, true).hibrido);
    EXPECT_FALSE(RegrasGeracao(QStringLiteral("756"), true, false).hibrido);
    EXPECT_FALSE(RegrasGeracao(QStringLiteral("756"), false, true).hibrido);
    const auto api748 = RegrasGeracao(QStringLiteral("748"), true, true);
    EXPECT_TRUE(api748.developerKey && api748.ferramentas && !api748.convenioTransmissaoRemessa);
}

TEST(WalletRules, FieldRulesWhileEditing)
{
    // The Sai functions take the wallet by reference and may change it. SaiDiasNegativar also
    // returns a message, which is empty when the value is accepted, so both the text and the
    // fields have to be checked.
    TCarteiraBoleto c;
    c.negativarDias = 95;
    EXPECT_TRUE(
        SaiDiasNegativar(QStringLiteral("748"), c).startsWith(QStringLiteral("Conforme manual do SICREDI")));
    // The limit depends on the bank: 748 refuses 95 days and accepts 10, while 085 already refuses
    // 20. Accepting the 10 days also empties protestoDias, because the two deadlines exclude each
    // other.
    c.negativarDias = 10;
    c.protestoDias = 5;
    EXPECT_TRUE(SaiDiasNegativar(QStringLiteral("748"), c).isEmpty());
    EXPECT_FALSE(c.protestoDias.has_value());
    c.negativarDias = 20;
    EXPECT_TRUE(
        SaiDiasNegativar(QStringLiteral("085"), c).startsWith(QStringLiteral("Conforme manual do AILOS")));
    // Zero counts as not filled in: it gives no message and the optional is emptied, so later code
    // sees no value instead of a deadline of 0 days.
    c.negativarDias = 0;
    EXPECT_TRUE(SaiDiasNegativar(QStringLiteral("748"), c).isEmpty());
    EXPECT_FALSE(c.negativarDias.has_value());

    // The same exclusion in the other direction: leaving the protest field with 3 days drops the
    // 10 days of negativarDias. The field edited last wins.
    c.negativarDias = 10;
    c.protestoDias = 3;
    SaiDiasProtesto(c);
    EXPECT_FALSE(c.negativarDias.has_value());

    // The current number may not stay below the start of the range. With a start of 100, a current
    // number of 50 is raised to 100, but 150 is already inside the range and is left alone.
    c.faixaIni = 100;
    c.faixaFim = 200;
    c.faixaAtu = 50;
    SaiFaixaInicial(c);
    EXPECT_EQ(c.faixaAtu, 100);
    c.faixaAtu = 150;
    SaiFaixaInicial(c);
    EXPECT_EQ(c.faixaAtu, 150);
    // A final line break does not open another line: "a\nb\nc\nd\n" counts as 4, and only the text
    // after it in the next case makes 5. The count matters next to the limit of 4 lines that
    // ValidationTable checks for the bank text.
    EXPECT_EQ(LinhasTexto(QStringLiteral("a\nb\nc\nd\n")), 4);
    EXPECT_EQ(LinhasTexto(QStringLiteral("a\nb\nc\nd\ne")), 5);
    EXPECT_EQ(LinhasTexto(QString()), 0);
}

TEST_F(WalletTest, SeedsFollowTheBankCodes)
{
    EXPECT_GT(catalogo(QStringLiteral("104"), QStringLiteral("SIGCB SR")), 0);
    // The catalogue rows are tied to this installation's bank ids by the codes.
    EXPECT_EQ(
        le(QStringLiteral("select B.COD_BANCO from TB_BANCO_CART_SIS C join TB_BANCO_SIS B on B.ID_BANCO = "
                          "C.ID_BANCO where C.CARTEIRA = '17-019'")),
        QStringLiteral("001"));
    // A tag for a new wallet is negative and carries the catalogue id above an offset of 900: -915
    // gives 915 - 900 = 15. A positive tag, or a negative one short of the offset such as -15,
    // gives 0, meaning no catalogue entry.
    EXPECT_EQ(CatalogoDaEtiqueta(-915), 15);
    EXPECT_EQ(CatalogoDaEtiqueta(915), 0);
    EXPECT_EQ(CatalogoDaEtiqueta(-15), 0);
}

TEST_F(WalletTest, NewWalletHasTheDefaultsAndOkInsertsBothRowsWithOneKey)
{
    // The tag built from the catalogue id makes CarregaCarteira prepare a new wallet instead of
    // reading a stored one. The last argument, 2, comes back as the printer.
    const int cat = catalogo(QStringLiteral("104"), QStringLiteral("SIGCB SR"));
    auto ctx = CarregaCarteira(conexao(), tagNova(cat), conta(QStringLiteral("104")), 2);
    EXPECT_TRUE(ctx.nova);
    EXPECT_EQ(ctx.idCarteira, cat);
    EXPECT_EQ(ctx.codBanco, QStringLiteral("104"));
    EXPECT_EQ(ctx.carteira.especie, QStringLiteral("02"));
    EXPECT_EQ(ctx.carteira.aceite, QStringLiteral("S"));
    EXPECT_EQ(ctx.carteira.ativo, 1);
    EXPECT_EQ(ctx.carteira.tipoCart, QStringLiteral("Nosso nº c/ 17 posições"));
    // The text ends in a space, and the comparison is exact, so trimming the default instruction
    // would fail here.
    EXPECT_EQ(ctx.carteira.linhaInst[0], QStringLiteral("Após vencto cobrar multa de 5% "));
    EXPECT_EQ(ctx.carteira.impressora, 2);
    // The key is already assigned on load, while the next check still finds no wallet row. The
    // save can therefore use one known key for both rows.
    EXPECT_GT(ctx.carteira.idCtaCart, 0);
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_BANCO_CARTEIRA")), QStringLiteral("0"));

    // The defaults alone do not pass validation, because the bearer is required. The spaces around
    // the code are there to show that the stored value is trimmed to "12345".
    ctx.carteira.idPortador = 50;
    ctx.carteira.codCedente = QStringLiteral("  12345 ");
    EXPECT_FALSE(ValidaCarteira(ctx, false, QDir::tempPath()).has_value());
    ASSERT_TRUE(GravaCarteira(conexao(), ctx));
    const QString chave = QString::number(ctx.carteira.idCtaCart);
    // Reads the link row by the key given at load time; the joined text checks the catalogue id
    // and the account id in one query.
    EXPECT_EQ(le(QStringLiteral(
                     "select ID_CARTEIRA || '/' || ID_CONTA from TB_BANCO_CTA_CART where ID_CTA_CART = ") +
                 chave),
              QStringLiteral("%1/%2").arg(cat).arg(conta(QStringLiteral("104"))));
    EXPECT_EQ(
        le(QStringLiteral("select COD_CEDENTE || '/' || FORM_PAPEL || '/' || ATIVO || '/' || BOLETO_HIBRIDO "
                          "from TB_BANCO_CARTEIRA where ID_CTA_CART = ") +
           chave),
        QStringLiteral("12345/A/1/0"));

    // Read back as an existing wallet: the loaded values are kept for the checks.
    const auto lida = CarregaCarteira(conexao(), ctx.carteira.idCtaCart, 0);
    // A positive id loads the stored row. The account was passed as 0, yet idConta holds the real
    // one, so it is taken from the database and not from the argument.
    EXPECT_FALSE(lida.nova);
    EXPECT_EQ(lida.idConta, conta(QStringLiteral("104")));
}

TEST_F(WalletTest, ValidationTable)
{
    // Each case changes one thing in an otherwise valid context and names the first failure
    // expected from ValidaCarteira.
    struct Caso
    {
        const char *nome;
        const char *banco;
        // Applied to the context after the valid baseline is filled in, so a case can also take a
        // value away, as "no bearer" does.
        std::function<void(TContextoCarteira &)> muda;
        bool api;
        QString mensagem; // empty: passes
        // Stays empty when the failure has no input field to point at, as with a file that is
        // absent from the folder.
        QString campo;
    };
    namespace f = campo_carteira;
    // The protest deadline is checked per bank. For 001, 35 days and 0 days pass, while 36 and 46
    // are refused; for 237, 3 days are below the minimum of 5, but leaving the field empty passes.
    const Caso casos[] = {
        {"001 35 days", "001", [](auto &c) { c.carteira.protestoDias = 35; }, false, {}, {}},
        {"001 36 days", "001", [](auto &c) { c.carteira.protestoDias = 36; }, false,
         QStringLiteral("Dias para protesto inválido."), f::DiasProtesto},
        {"001 0 days", "001", [](auto &c) { c.carteira.protestoDias = 0; }, false, {}, {}},
        {"001 46 days", "001", [](auto &c) { c.carteira.protestoDias = 46; }, false,
         QStringLiteral("Dias para protesto inválido."), f::DiasProtesto},
        {"237 3 days", "237", [](auto &c) { c.carteira.protestoDias = 3; }, false,
         QStringLiteral("Dias para protesto menor que o permitido: 05 dias."), f::DiasProtesto},
        {"237 no days", "237", [](auto &) {}, false, {}, {}},
        {"no bearer", "001", [](auto &c) { c.carteira.idPortador.reset(); }, false,
         QStringLiteral("Campo Portador deve ser preenchido."), f::Portador},
        {"lower current", "001",
         [](auto &c) {
             // The comparison is with the value kept at load time, not with the range: going from
             // 10 to 9 is refused and from 10 to 11 passes. Lowering it could hand out numbers
             // already used.
             c.faixaAtuCarregada = 10;
             c.carteira.faixaAtu = 9;
         },
         false, QStringLiteral("O campo \"Faixa Atual\" não pode ser alterado para um valor inferior."),
         f::FaixaAtual},
        {"higher current",
         "001",
         [](auto &c) {
             c.faixaAtuCarregada = 10;
             c.carteira.faixaAtu = 11;
         },
         false,
         {},
         {}},
        {"lower remittance", "001",
         [](auto &c) {
             // Same rule for the remittance number: 6 is refused after 7 was loaded.
             c.numRemessaCarregada = 7;
             c.carteira.numRemessa = 6;
         },
         false, QStringLiteral("Não é possível alterar o Número da Remessa para um valor inferior ao atual."),
         f::NumRemessa},
        {"remittance too big", "001", [](auto &c) { c.carteira.numRemessa = 1000000000; }, false,
         QStringLiteral("Valor maior que o permitido.\rCampo Número da Remessa."), f::NumRemessa},
        {"five text lines", "001", [](auto &c) { c.carteira.textoBanco = QStringLiteral("1\n2\n3\n4\n5"); },
         false, QStringLiteral("Para o campo Texto do Banco o limite de linhas é 4."), f::TextoBanco},
        {"range end", "001",
         [](auto &c) {
             // Equal limits are refused too, so the end must be strictly greater than the start:
             // 10 to 10 fails.
             c.carteira.faixaIni = 10;
             c.carteira.faixaFim = 10;
         },
         false, QStringLiteral("O campo \"Faixa final\" deve ser maior que \"Faixa inicial\"."), f::FaixaFim},
        {"agreement 7 digits", "001",
         [](auto &c) {
             // The type decides the length of the agreement: with the 11-position type at most 6
             // digits are accepted, so the 7 digits of "1234567" fail.
             c.carteira.tipoCart = QStringLiteral("1 (nosso n.c/11 posições)");
             c.carteira.convenio = QStringLiteral("1234567");
         },
         false, QStringLiteral("Campo convênio deve ter no máximo 6 dígitos para a carteira selecionada."),
         f::Convenio},
        {"133 remittance with API type", "133", [](auto &c) { c.carteira.tipoCart = QStringLiteral("API"); },
         false,
         QStringLiteral("Tipo incompatível com via de Geração! \r\rPara geração via arquivo de Remessa não é "
                        "permitido o tipo API."),
         f::Geracao},
        {"133 API without user", "133", [](auto &c) { c.carteira.tipoCart = QStringLiteral("API"); }, true,
         QStringLiteral("O campo Usuário é obrigatório para o banco CRESOL via API."), f::ClientId},
        {"341 without beneficiary code", "341", [](auto &c) { c.carteira.codCedente.clear(); }, false,
         QStringLiteral(
             "Campo Código do beneficiário deve ser preenchido.\rCaso não possua, preencher com o número "
             "da conta."),
         f::CodCedente},
        {"756 API without certificate",
         "756",
         [](auto &c) { c.carteira.clientId = QStringLiteral("cid"); },
         true,
         QStringLiteral(
             "Para emitir boleto via API banco Sicoob, é necessário que o arquivo \"SicoobCertificado.pem\" "
             "esteja na pasta do executável."),
         {}},
        {"756 API lower remittance passes",
         "756",
         [](auto &c) {
             // The number drops from 5 to 1, but the failure expected is the absent certificate
             // and not the remittance message that bank 001 gets for a drop.
             c.carteira.clientId = QStringLiteral("cid");
             c.numRemessaCarregada = 5;
             c.carteira.numRemessa = 1;
         },
         true,
         QStringLiteral(
             "Para emitir boleto via API banco Sicoob, é necessário que o arquivo \"SicoobCertificado.pem\" "
             "esteja na pasta do executável."),
         {}},
        {"748 API code of 4", "748", [](auto &c) { c.carteira.codCedente = QStringLiteral("1234"); }, true,
         QStringLiteral("O código do beneficiário deve possuir 5 dígitos."), f::CodCedente},
        {"077 without secret", "077", [](auto &c) { c.carteira.clientId = QStringLiteral("cid"); }, false,
         QStringLiteral("O campo Client Secret é obrigatório para o banco Inter."), f::ClientSecret},
        {"077 without key file",
         "077",
         [](auto &c) {
             // With id and secret filled in, validation gets as far as the files. The api argument
             // is false here, so for bank 077 the file check does not depend on it.
             c.carteira.clientId = QStringLiteral("cid");
             c.carteira.clientSecret = QStringLiteral("s");
         },
         false,
         QStringLiteral(
             "Para emitir boleto via API banco Inter, é necessário que o arquivo \"Inter API_Chave.key\" "
             "esteja na pasta do executável."),
         {}},
    };
    // Takes the place of the executable's folder and is deleted with its contents when the test
    // ends.
    QTemporaryDir pasta;
    // Only the Inter certificate: the key is missing, and no library file is asked for.
    QFile cert(QDir(pasta.path()).filePath(QStringLiteral("Inter API_Certificado.crt")));
    // Opening for writing creates the file. It stays empty, which is enough because the final case
    // passes with empty files: the check looks at presence and not at content.
    ASSERT_TRUE(cert.open(QIODevice::WriteOnly));
    cert.close();
    for (const auto &c : casos) {
        // A fresh context per case keeps the change made by one case from reaching the next.
        TContextoCarteira ctx;
        ctx.codBanco = QLatin1String(c.banco);
        // Fills in what the checks ask for on top of the bank's defaults, so that a case fails
        // only through its own change.
        ctx.carteira = CarteiraPadrao(ctx.codBanco, std::nullopt);
        ctx.carteira.idPortador = 50;
        ctx.carteira.codCedente = QStringLiteral("12345");
        ctx.carteira.postoBeneficiario = QStringLiteral("01");
        c.muda(ctx);
        const auto falha = ValidaCarteira(ctx, c.api, pasta.path());
        if (c.mensagem.isEmpty()) {
            // The streamed text is evaluated only when the expectation fails, which is exactly
            // when falha holds a value, so reading falha->mensagem here does not touch an empty
            // optional.
            EXPECT_FALSE(falha.has_value()) << c.nome << ": " << falha->mensagem.toStdString();
            continue;
        }
        // ASSERT and not EXPECT, because the next two lines dereference falha.
        ASSERT_TRUE(falha.has_value()) << c.nome;
        EXPECT_EQ(falha->mensagem, c.mensagem) << c.nome;
        EXPECT_EQ(falha->campo, c.campo) << c.nome;
    }
    // With the key as well, bank 077 passes.
    QFile chave(QDir(pasta.path()).filePath(QStringLiteral("Inter API_Chave.key")));
    // The key may only be created after the loop: with it in the folder earlier, the case "077
    // without key file" would find it and pass validation.
    ASSERT_TRUE(chave.open(QIODevice::WriteOnly));
    chave.close();
    TContextoCarteira inter;
    inter.codBanco = QStringLiteral("077");
    inter.carteira = CarteiraPadrao(inter.codBanco, std::nullopt);
    inter.carteira.idPortador = 50;
    inter.carteira.clientId = QStringLiteral("cid");
    inter.carteira.clientSecret = QStringLiteral("s");
    EXPECT_FALSE(ValidaCarteira(inter, false, pasta.path()).has_value());
}

TEST_F(WalletTest, SecretsAreStoredProtectedAndAPlainRowStillReads)
{
    // Bank 748 is used because its wallet has a client id, a client secret and a developer key to
    // round-trip.
    auto ctx = CarregaCarteira(conexao(), tagNova(catalogo(QStringLiteral("748"), QStringLiteral("1"))),
                               conta(QStringLiteral("748")));
    ctx.carteira.idPortador = 50;
    ctx.carteira.clientId = QStringLiteral(" id-sicredi ");
    ctx.carteira.clientSecret = QStringLiteral("segredo-do-cliente");
    ctx.carteira.developerKey = QStringLiteral("chave-dev");
    ASSERT_TRUE(GravaCarteira(conexao(), ctx));
    const QString chave = QString::number(ctx.carteira.idCtaCart);
    // Reads the column directly, since CarregaCarteira would return the secret already decoded and
    // could not show how it is stored.
    const QString guardado =
        le(QStringLiteral("select CLIENT_SECRET from TB_BANCO_CARTEIRA where ID_CTA_CART = ") + chave);
    EXPECT_FALSE(guardado.contains(QStringLiteral("segredo")));
    // SegredoProtegido recognises the stored form and LeSegredo turns it back into the text typed
    // in, so the pair checks that protection is reversible.
    EXPECT_TRUE(shared::SegredoProtegido(guardado));
    EXPECT_EQ(shared::LeSegredo(guardado), QStringLiteral("segredo-do-cliente"));
    // The client id is compared as plain text: it is trimmed on save but not protected, unlike the
    // secret.
    EXPECT_EQ(le(QStringLiteral("select CLIENT_ID from TB_BANCO_CARTEIRA where ID_CTA_CART = ") + chave),
              QStringLiteral("id-sicredi"));
    auto lida = CarregaCarteira(conexao(), ctx.carteira.idCtaCart, 0);
    EXPECT_EQ(lida.carteira.clientSecret, QStringLiteral("segredo-do-cliente"));
    EXPECT_EQ(lida.carteira.developerKey, QStringLiteral("chave-dev"));

    // A row an earlier version stored in the clear reads as it stands and is protected by the next save.
    exec(QStringLiteral("update TB_BANCO_CARTEIRA set CLIENT_SECRET = 'claro' where ID_CTA_CART = ") + chave);
    // The load accepts both forms, so old rows need no separate conversion: "claro" is read
    // unchanged and the save that follows rewrites the column in protected form.
    lida = CarregaCarteira(conexao(), ctx.carteira.idCtaCart, 0);
    EXPECT_EQ(lida.carteira.clientSecret, QStringLiteral("claro"));
    ASSERT_TRUE(GravaCarteira(conexao(), lida));
    EXPECT_TRUE(shared::SegredoProtegido(
        le(QStringLiteral("select CLIENT_SECRET from TB_BANCO_CARTEIRA where ID_CTA_CART = ") + chave)));
}

TEST_F(WalletTest, AFailingSaveWritesNeitherRow)
{
    auto ctx = CarregaCarteira(conexao(), tagNova(catalogo(QStringLiteral("001"), QStringLiteral("17-019"))),
                               conta(QStringLiteral("001")));
    ctx.carteira.idPortador = 50;
    // "create or alter" lets the test run again on a database where an interrupted run left the
    // exception or the trigger behind.
    exec(QStringLiteral("create or alter exception E_TESTE_CARTEIRA 'recusada pelo teste'"));
    exec(QStringLiteral(
        "create or alter trigger TB_BANCO_CARTEIRA_TESTE for TB_BANCO_CARTEIRA active before insert "
        "as begin exception E_TESTE_CARTEIRA; end"));
    QString erro;
    // EXPECT and not ASSERT, so an unexpected success does not leave the test before the trigger
    // is dropped, which would make later inserts fail.
    EXPECT_FALSE(GravaCarteira(conexao(), ctx, nullptr, &erro));
    exec(QStringLiteral("drop trigger TB_BANCO_CARTEIRA_TESTE"));
    EXPECT_TRUE(erro.contains(QStringLiteral("recusada pelo teste")));
    // The trigger stops only the insert into TB_BANCO_CARTEIRA, so an empty link table shows that
    // the two inserts stand or fall as one.
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_BANCO_CTA_CART")), QStringLiteral("0"));
}

TEST_F(WalletTest, DeleteIsRefusedWithBoletosAndAtomic)
{
    auto ctx = CarregaCarteira(conexao(), tagNova(catalogo(QStringLiteral("001"), QStringLiteral("17-019"))),
                               conta(QStringLiteral("001")));
    ctx.carteira.idPortador = 50;
    ASSERT_TRUE(GravaCarteira(conexao(), ctx));
    const int id = ctx.carteira.idCtaCart;
    EXPECT_FALSE(CarteiraTemBoletos(conexao(), id));
    // The boleto needs a receivable to belong to. "update or insert" with matching on the id works
    // whether or not 900001 already exists.
    exec(QStringLiteral(
        "update or insert into TB_CONTA_RECEBER (ID_CTAREC, VLR_CTAREC, DT_VENCTO) values (900001, "
        "10, '2026-01-10') matching (ID_CTAREC)"));
    exec(QStringLiteral(
             "insert into TB_CTAREC_BOLETO (ID_CTAREC, NOSSO_NUM, ID_CTA_CART) values (900001, '77', %1)")
             .arg(id));
    EXPECT_TRUE(CarteiraTemBoletos(conexao(), id));
    // Removes the boleto so that the refusal tested next can come only from the trigger.
    exec(QStringLiteral("delete from TB_CTAREC_BOLETO"));

    // A link delete refused by a trigger keeps both rows.
    exec(QStringLiteral("create or alter exception E_TESTE_CARTEIRA 'recusada pelo teste'"));
    exec(QStringLiteral(
        "create or alter trigger TB_BANCO_CTA_CART_TESTE for TB_BANCO_CTA_CART active before delete "
        "as begin exception E_TESTE_CARTEIRA; end"));
    // The delete touches two tables, and the trigger refuses the link row. Both counts below must
    // still be 1; otherwise a refused delete would leave a link without data or data without a
    // link.
    EXPECT_FALSE(ExcluiCarteira(conexao(), id, ctx.idConta));
    exec(QStringLiteral("drop trigger TB_BANCO_CTA_CART_TESTE"));
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_BANCO_CARTEIRA where ID_CTA_CART = %1").arg(id)),
              QStringLiteral("1"));
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_BANCO_CTA_CART where ID_CTA_CART = %1").arg(id)),
              QStringLiteral("1"));
    // The same call succeeds once the trigger is gone, so the earlier refusal left nothing that
    // blocks a retry.
    EXPECT_TRUE(ExcluiCarteira(conexao(), id, ctx.idConta));
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_BANCO_CTA_CART")), QStringLiteral("0"));
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_BANCO_CARTEIRA")), QStringLiteral("0"));
}

TEST_F(WalletTest, AStoredTypeTheListLacksBecomesTheFirstLine)
{
    auto ctx = CarregaCarteira(conexao(), tagNova(catalogo(QStringLiteral("237"), QStringLiteral("09"))),
                               conta(QStringLiteral("237")));
    ctx.carteira.idPortador = 50;
    // The second type in the list is chosen on purpose: if the load ignored the stored value and
    // took the first line, the check after the save would show "CNAB 400".
    ctx.carteira.tipoCart = QStringLiteral("CNAB 240");
    ASSERT_TRUE(GravaCarteira(conexao(), ctx));
    EXPECT_EQ(CarregaCarteira(conexao(), ctx.carteira.idCtaCart, 0).carteira.tipoCart,
              QStringLiteral("CNAB 240"));
    // "OUTRO" is not in the list for bank 237, so the load answers with its first line, "CNAB
    // 400", and not with the stored text.
    exec(QStringLiteral("update TB_BANCO_CARTEIRA set TIPO_CART = 'OUTRO'"));
    EXPECT_EQ(CarregaCarteira(conexao(), ctx.carteira.idCtaCart, 0).carteira.tipoCart,
              QStringLiteral("CNAB 400"));
}

// --- the PEM extraction

bool chaveConfere(const QString &arquivoChave, const QString &arquivoCert)
{
    // True only when both files open, both parse as PEM and the private key belongs to the
    // certificate's public key.
    QFile k(arquivoChave), c(arquivoCert);
    if (!k.open(QIODevice::ReadOnly) || !c.open(QIODevice::ReadOnly))
        return false;
    const QByteArray kb = k.readAll(), cb = c.readAll();
    // BIO_new_mem_buf reads straight from the given memory without copying it, so kb and cb must
    // stay alive and unchanged until the BIOs are freed.
    BIO *bk = BIO_new_mem_buf(kb.constData(), int(kb.size()));
    BIO *bc = BIO_new_mem_buf(cb.constData(), int(cb.size()));
    // A null second argument makes OpenSSL allocate the object, which the caller must then free.
    // No password is supplied, as the extracted key is expected to be unencrypted.
    EVP_PKEY *chave = PEM_read_bio_PrivateKey(bk, nullptr, nullptr, nullptr);
    X509 *cert = PEM_read_bio_X509(bc, nullptr, nullptr, nullptr);
    // A failed parse gives a null pointer; the order of the conditions keeps
    // X509_check_private_key from being called with one.
    const bool ok = chave && cert && X509_check_private_key(cert, chave) == 1;
    // The OpenSSL free functions accept null, so this cleanup also serves when parsing failed.
    EVP_PKEY_free(chave);
    X509_free(cert);
    BIO_free(bk);
    BIO_free(bc);
    return ok;
}

mode_t modo(const QString &arquivo)
{
    // Zeroed so that a file that cannot be examined gives mode 0, which does not match the
    // expected 0600.
    struct stat st
    {
    };
    ::stat(QFile::encodeName(arquivo).constData(), &st);
    // st_mode also carries the file type; the mask keeps the nine permission bits, so a regular
    // file with 0100600 gives 0600.
    return st.st_mode & 0777;
}

TEST(PemExtraction, WritesOwnerOnlyFilesAndAWrongPasswordKeepsTheEarlierOnes)
{
    // The PFX and the results live in separate folders, so the file count further down sees only
    // what the extraction wrote.
    QTemporaryDir origem, programa;
    test::TestPki pki;
    const QString pfx = QDir(origem.path()).filePath(QStringLiteral("empresa.pfx"));
    ASSERT_TRUE(
        test::TestPki::writePfx(pki.client(QStringLiteral("11222333000181")), QStringLiteral("senha1"), pfx));

    EXPECT_EQ(ExtraiChaveCertificado(QString(), QStringLiteral("x"), QStringLiteral("756"), programa.path())
                  .mensagem,
              QStringLiteral("Arquivo PFX não informado/existe."));
    // The path is valid here and only the password is absent, so the answer names the field to
    // fill in.
    const auto semSenha = ExtraiChaveCertificado(pfx, QString(), QStringLiteral("756"), programa.path());
    EXPECT_EQ(semSenha.mensagem, QStringLiteral("Informe a senha do certificado."));
    EXPECT_EQ(semSenha.campo, QStringLiteral("senha"));

    // The bank code chooses the file names: 748 gives the Sicredi pair and 756 the Sicoob one.
    const auto ok =
        ExtraiChaveCertificado(pfx, QStringLiteral("senha1"), QStringLiteral("748"), programa.path());
    ASSERT_TRUE(ok.ok) << ok.mensagem.toStdString();
    EXPECT_EQ(ok.mensagem,
              QStringLiteral("Arquivos SicrediChavePrivada.key e SicrediCertificado.pem gerados na pasta "
                             "de instalação do Tavil."));
    const QString chave = QDir(programa.path()).filePath(QStringLiteral("SicrediChavePrivada.key"));
    const QString cert = QDir(programa.path()).filePath(QStringLiteral("SicrediCertificado.pem"));
    EXPECT_EQ(modo(chave), mode_t(0600));
    EXPECT_EQ(modo(cert), mode_t(0600));
    EXPECT_TRUE(chaveConfere(chave, cert));
    QFile k(chave);
    ASSERT_TRUE(k.open(QIODevice::ReadOnly));
    // Keeps the key's bytes to compare after the failed attempt. The file is closed afterwards
    // because an open QFile cannot be opened again.
    const QByteArray antes = k.readAll();
    k.close();

    const auto errada =
        ExtraiChaveCertificado(pfx, QStringLiteral("outra"), QStringLiteral("748"), programa.path());
    EXPECT_FALSE(errada.ok);
    // Only the fixed start is compared in full; the rest carries the OpenSSL reason, of which the
    // next check looks for "verify failure".
    EXPECT_TRUE(errada.mensagem.startsWith(
        QStringLiteral("Ocorreu uma falha ao extrair as chaves pública/privada!\r\n"
                       "Provavelmente a senha está incorreta.\r\n\r\n")))
        << errada.mensagem.toStdString();
    EXPECT_TRUE(errada.mensagem.contains(QStringLiteral("verify failure")));
    ASSERT_TRUE(k.open(QIODevice::ReadOnly));
    // The wrong password must not truncate or replace the existing key, so the content has to
    // match byte for byte.
    EXPECT_EQ(k.readAll(), antes);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(programa.path()).entryList(QDir::Files).size(), 2);

    // Sicoob's names for any other bank.
    EXPECT_TRUE(
        ExtraiChaveCertificado(pfx, QStringLiteral("senha1"), QStringLiteral("756"), programa.path()).ok);
    EXPECT_TRUE(QFileInfo::exists(QDir(programa.path()).filePath(QStringLiteral("SicoobCertificado.pem"))));
}

} // namespace
} // namespace tavil::backoffice

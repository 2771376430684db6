// The CT-e document list: loading and splitting texts into documents, generating, signing with the QR-code
// text, validating the modal and the document, verifying the signature, the business rules and saving.

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "certificado_teste.h"
#include "cte_componente_apoio.h"
#include "cte_documentos.h"
#include "cte_writer_apoio.h"
#include "fiscal/cte/conhecimentos.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/dfe/xml_texto.h"

using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;
using namespace cte_componente;

namespace {

// Namespace for the cteProc wrapper that one test writes by hand around a signed CT-e.
const QString kNS = QStringLiteral("http://www.portalfiscal.inf.br/cte");

// Shares one certificate among the tests and gives each test its own folder and component. A test
// that needs a second component calls configura on it, so both work with the same settings.
class CTeConhecimentos : public ::testing::Test
{
protected:
    // Runs once before the first test, so the certificate is made a single time. Its files live in
    // s_pasta, which therefore has to exist first.
    static void SetUpTestSuite()
    {
        s_pasta = new QTemporaryDir;
        s_teste = new tavil::testes::CertificadoTeste(tavil::testes::GeraCertificadoTeste(s_pasta->path()));
    }
    static void TearDownTestSuite()
    {
        // Reverse order of creation: the certificate data goes first and then the folder, whose
        // destructor removes the files.
        delete s_teste;
        delete s_pasta;
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        configura(cte);
    }

    // Leaves the switch that saves files alone, so signing writes nothing until a test turns it
    // on. The built-in services table is loaded at the end; the signing tests read the address of
    // the QR-code from it.
    void configura(TFscCTe &c)
    {
        TConfiguracoesCTe &conf = c.Configuracoes();
        conf.SetUF(QStringLiteral("SP"));
        conf.GeralCTe.VersaoDF = TVersaoCTe::ve400;
        conf.Dados.WebServices.Ambiente = TfscTipoAmbiente::taHomologacao;
        conf.Dados.Arquivos.PathSchemas = pastaSchemasCTe();
        conf.Dados.Arquivos.PathSalvar = dir.filePath(QStringLiteral("docs"));
        conf.Dados.Certificados.ArquivoPFX = s_teste->arquivoPFX;
        conf.Dados.Certificados.Senha = s_teste->senha;
        usaTabelaEmbutida(c, dir.path());
    }

    // The road CT-e of the samples read into a new item of the list.
    Conhecimento &rodoviario(bool cnpjsValidos = true)
    {
        // The reference is to the item held by the list, so changes made by a test are seen by the
        // calls on the whole list.
        Conhecimento &item = cte.Conhecimentos().Add();
        const QString texto = cte_docs::RodoviarioEmCteProc();
        item.LerXML(cnpjsValidos ? cte_apoio::comCNPJValidos(texto) : texto);
        return item;
    }

    // Returns the path for use inside an expression. The QFile destructor flushes and closes on
    // return, so another reader sees the complete bytes. EXPECT is used because ASSERT needs a
    // void function.
    QString grava(const QString &nome, const QByteArray &bytes)
    {
        const QString caminho = dir.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return caminho;
    }

    // Checks the signature with xmlsec1 instead of the component's own code, so an error made
    // alike in signing and verifying would still show. infCte is the element whose Id the
    // signature refers to.
    bool verificaXmlsec1(const QString &arquivo, QString *mensagens = nullptr)
    {
        return tavil::testes::VerificaAssinaturaXmlsec1(
            QFileInfo(arquivo).absoluteFilePath(), s_teste->arquivoPEM, QStringLiteral("infCte"), mensagens);
    }

    // Static so that they survive from one test object to the next; the tests read them and do not
    // change them.
    static QTemporaryDir *s_pasta;
    static tavil::testes::CertificadoTeste *s_teste;
    // Declared before the component, so the folder is removed after the component is destroyed.
    QTemporaryDir dir;
    TFscCTe cte;
};

// Static members need a definition outside the class. They stay null until SetUpTestSuite fills
// them.
QTemporaryDir *CTeConhecimentos::s_pasta = nullptr;
tavil::testes::CertificadoTeste *CTeConhecimentos::s_teste = nullptr;

TEST_F(CTeConhecimentos, NovoDocumentoTomaAConfiguracao)
{
    // Set before Add, because a new document takes its model and emission type from the
    // configuration at the moment it is added. Model 67 is the number that moCTeOS gives.
    cte.Configuracoes().GeralCTe.SetModeloDF(TModeloCTe::moCTeOS);
    cte.Configuracoes().Dados.Geral.FormaEmissao = TfscTipoEmissao::teSVCSP;
    const TCTe &novo = cte.Conhecimentos().Add().CTe();
    EXPECT_EQ(novo.ide.modelo, 67);
    EXPECT_DOUBLE_EQ(novo.infCTe.versao, 4.0);
    EXPECT_EQ(novo.ide.tpAmb, TfscTipoAmbiente::taHomologacao);
    EXPECT_EQ(novo.ide.tpEmis, TfscTipoEmissao::teSVCSP);
    EXPECT_EQ(novo.ide.verProc, QStringLiteral("FscCTe"));
    EXPECT_EQ(novo.ide.tpCTe, TpcteTipoCTe::tcNormal);
    EXPECT_EQ(novo.ide.indGlobalizado, TIndicador::tiNao);
    EXPECT_EQ(cte.Conhecimentos().Count(), 1);
    // Positions start at 0, so with one item the index 1 is already outside and throws.
    EXPECT_THROW(cte.Conhecimentos().Items(1), std::out_of_range);
}

TEST_F(CTeConhecimentos, AssinaComQRCodeValidaEVerifica)
{
    Conhecimento &item = rodoviario();
    item.Assinar();
    const QString chave = item.NumID();
    ASSERT_EQ(chave.size(), 44);
    // Signing replaces both texts, so the original no longer is what was read from the sample.
    EXPECT_EQ(item.XMLAssinado(), item.XMLOriginal());
    EXPECT_TRUE(item.XMLAssinado().startsWith(kDeclaracaoUTF8));
    // The reference is "#" plus the Id, and the Id is "CTe" followed by the 44 digits of the key.
    EXPECT_EQ(item.CTe().signature.URI, QStringLiteral("#CTe") + chave);
    EXPECT_FALSE(item.CTe().signature.DigestValue.isEmpty());

    // Reads the address from the services table, independently of the signing, to build the
    // expected text from it.
    const QString qr = cte.LerURLDeParams(QStringLiteral("CTe"), QStringLiteral("SP"),
                                          TfscTipoAmbiente::taHomologacao, QStringLiteral("URL-QRCode"), 0);
    ASSERT_FALSE(qr.isEmpty());
    // The question mark is added when the address does not have one yet. The parameters follow
    // with the key and tpAmb=2, the value for homologation.
    const QString esperado = qr + (qr.contains(QLatin1Char('?')) ? QString() : QStringLiteral("?")) +
                             QStringLiteral("chCTe=") + chave + QStringLiteral("&tpAmb=2");
    EXPECT_EQ(item.CTe().infCTeSupl.qrCodCTe, esperado);
    // The QR-code text has to be both in the tree and in the signed XML, since the XML is what
    // gets saved and sent.
    EXPECT_EQ(cte_apoio::valorElemento(item.XMLAssinado(), "qrCodCTe"), esperado);

    QString mensagens;
    EXPECT_TRUE(
        verificaXmlsec1(grava(QStringLiteral("assinado.xml"), item.XMLAssinado().toUtf8()), &mensagens))
        << mensagens.toStdString();
    // Schema validation comes after the signing because the signed text is what it checks.
    EXPECT_NO_THROW(item.Validar());
    EXPECT_TRUE(item.VerificarAssinatura()) << item.ErroValidacao().toStdString();
    QString erros;
    EXPECT_TRUE(cte.Conhecimentos().VerificarAssinatura(erros)) << erros.toStdString();

    // Saved when signing (the save switch on, not only processed documents).
    EXPECT_TRUE(QDir(cte.Configuracoes().GetPathCTe()).entryList(QDir::Files).isEmpty());
    // The assertion above found the folder empty after the first signing. With the switch on,
    // signing again writes the file named after the key, with the same text the item holds.
    cte.Configuracoes().Dados.Arquivos.Salvar = true;
    item.Assinar();
    EXPECT_EQ(
        leArquivo(cte.Configuracoes().GetPathCTe() + QLatin1Char('/') + chave + QStringLiteral("-cte.xml")),
        item.XMLAssinado());
}

TEST_F(CTeConhecimentos, CertificadoDeOutraEmpresaOuCNPJInvalidoNaoAssina)
{
    // The first CNPJ has correct check digits but another root, 44555666. The second has the
    // certificate's root, 11222333, but ends in 99 where its check digits should be 81, so it is
    // refused as invalid.
    const struct
    {
        const char *emitente;
        QString mensagem;
    } casos[] = {
        {"44555666000181", QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital")},
        {"11222333000199", QStringLiteral("Erro CNPJ Documento: CNPJ 11222333000199 inválido.")},
    };
    for (const auto &caso : casos) {
        Conhecimento &item = rodoviario();
        // Changed in the tree, which is where the signing takes the issuer from.
        item.CTe().emit.CNPJ = QString::fromLatin1(caso.emitente);
        EXPECT_EQ(erroDe([&] { item.Assinar(); }), caso.mensagem) << caso.emitente;
    }
    // Another branch of the certificate's company signs.
    Conhecimento &filial = rodoviario();
    // The comparison covers the first eight digits: 11222333000262 has another branch number but
    // the root 11222333, and its check digits 62 are correct.
    filial.CTe().emit.CNPJ = QStringLiteral("11222333000262");
    EXPECT_NO_THROW(filial.Assinar());
}

TEST_F(CTeConhecimentos, AssinaturaAlteradaNaoVerifica)
{
    Conhecimento &item = rodoviario();
    item.Assinar();
    QString alterado = item.XMLAssinado();
    // The name lies inside the signed element, so the digest in the signature no longer fits the
    // content, although the XML remains well formed.
    alterado.replace(QStringLiteral("TRANSPORTADORA RAPIDA LTDA"),
                     QStringLiteral("TRANSPORTADORA LENTA LTDA"));
    // Sets the text alone without signing again, which is how the tests give an item content that
    // its signature does not cover.
    item.setXMLAssinado(alterado);
    EXPECT_FALSE(item.VerificarAssinatura());
    // The message carries the document's number, 123 in the sample, so a user with several
    // documents loaded can tell which one failed.
    EXPECT_TRUE(item.ErroValidacao().startsWith(
        QStringLiteral("Falha na validação da assinatura do Conhecimento: 123\r\n")))
        << item.ErroValidacao().toStdString();
    QString erros;
    EXPECT_FALSE(cte.Conhecimentos().VerificarAssinatura(erros));
    // The list joins the messages of its items and ends each with a line break.
    EXPECT_EQ(erros, item.ErroValidacao() + QStringLiteral("\r\n"));

    TFscCTe vazio;
    // An empty list counts as a failure with its own message, so having nothing loaded is not
    // mistaken for valid signatures. The text also replaces what the variable held from the call
    // before.
    EXPECT_FALSE(vazio.Conhecimentos().VerificarAssinatura(erros));
    EXPECT_EQ(erros, QStringLiteral("Nenhum CTe carregado"));
}

TEST_F(CTeConhecimentos, ModalQuebradoFalhaNaValidacaoDoModal)
{
    Conhecimento &item = rodoviario();
    item.Assinar();
    QString quebrado = item.XMLAssinado();
    // Guards the replacement below: if the sample changed, replace would do nothing and the test
    // would be checking a sound document.
    ASSERT_TRUE(quebrado.contains(QStringLiteral("<RNTRC>12345678</RNTRC>")));
    quebrado.replace(QStringLiteral("<RNTRC>12345678</RNTRC>"), QStringLiteral("<RNTRC>ABC</RNTRC>"));
    item.setXMLAssinado(quebrado);
    const QString erro = erroDe([&] { item.Validar(); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Falha na validação do Modal do Conhecimento: 123\r\n")))
        << erro.toStdString();
    // With the schema details shown, the exception carries the complete text, the same one the
    // item keeps for later reading.
    EXPECT_EQ(erro, item.ErroValidacaoCompleto());
    EXPECT_TRUE(item.ErroValidacaoCompleto().contains(QStringLiteral("RNTRC")));

    // Switching the details off changes which of the two stored texts is raised: now the short
    // one.
    cte.Configuracoes().Dados.Geral.ExibirErroSchema = false;
    EXPECT_EQ(erroDe([&] { item.Validar(); }), item.ErroValidacao());

    // The document itself broken: the message of the data.
    QString semEmitente = item.XMLOriginal();
    // Starts from the original text, whose modal is intact. Validation checks the modal first, so
    // it has to pass for the error in the document itself to be reached. The CFOP is cut from four
    // digits to two.
    semEmitente.replace(QStringLiteral("<CFOP>6353</CFOP>"), QStringLiteral("<CFOP>63</CFOP>"));
    item.setXMLAssinado(semEmitente);
    EXPECT_TRUE(erroDe([&] {
                    item.Validar();
                }).startsWith(QStringLiteral("Falha na validação dos dados do Conhecimento: 123\r\n")));
    // A text without the document element.
    item.setXMLAssinado(QStringLiteral("<outro/>"));
    item.CTe().ide.tpCTe = TpcteTipoCTe::tcComplemento; // no modal to check
    // Switched on again because the reason the test looks for stands at the end of the complete
    // message.
    cte.Configuracoes().Dados.Geral.ExibirErroSchema = true;
    EXPECT_TRUE(erroDe([&] { item.Validar(); }).endsWith(QStringLiteral("CTe não encontrada no XML")));
}

TEST_F(CTeConhecimentos, CTeOSDeValoresNaoValidaOModal)
{
    cte.Configuracoes().GeralCTe.SetModeloDF(TModeloCTe::moCTeOS);
    QString texto = cte_apoio::comCNPJValidos(cte_docs::CTeOSPassageiros());
    // Makes sure the sample has the field that is about to be broken.
    ASSERT_TRUE(texto.contains(QStringLiteral("<TAF>123456789012</TAF>")));
    texto.replace(QStringLiteral("<TAF>123456789012</TAF>"), QStringLiteral("<TAF>12</TAF>"));
    Conhecimento &item = cte.Conhecimentos().Add();
    // Reading fills the tree, and the next line puts the broken text in place as the one to
    // validate, without a signature being made.
    item.LerXML(texto);
    item.setXMLAssinado(texto);
    // Passengers: the broken modal is found.
    EXPECT_TRUE(erroDe([&] {
                    item.Validar();
                }).startsWith(QStringLiteral("Falha na validação do Modal do Conhecimento: 45")));
    // Valuables: no modal check; the document (whose schema skips infModal's content) is valid.
    item.CTe().ide.tpServ = TpcteTipoServico::tsTranspValores;
    // An empty string means that nothing was thrown. The type of service was changed in the tree
    // alone, so the text still has the short TAF: it is the tree that decides whether the modal is
    // checked.
    EXPECT_EQ(erroDe([&] { item.Validar(); }), QString());
}

TEST_F(CTeConhecimentos, ArquivoCteProcCarregadoGuardaOsBytesEAAssinatura)
{
    Conhecimento &origem = rodoviario();
    origem.Assinar();
    const QString chave = origem.NumID();
    // An authorised file as a peer writes it: indented, the signed CT-e unchanged inside cteProc.
    const QString proc = kDeclaracaoUTF8 + QStringLiteral("\n<cteProc xmlns=\"") + kNS +
                         QStringLiteral("\" versao=\"4.00\">\n  ") + RemoveDeclaracao(origem.XMLAssinado()) +
                         QStringLiteral("\n  ") + cte_docs::Protocolo(chave) +
                         QStringLiteral("\n</cteProc>\n");
    const QString arquivo = grava(QStringLiteral("autorizado-cte.xml"), proc.toUtf8());
    // The line breaks and indentation are outside the signed element, so the signature must
    // already hold in the hand-made file. Otherwise a later failure would not say anything about
    // loading.
    ASSERT_TRUE(verificaXmlsec1(arquivo));

    TFscCTe outro;
    configura(outro);
    ASSERT_TRUE(outro.Conhecimentos().LoadFromFile(arquivo));
    ASSERT_EQ(outro.Conhecimentos().Count(), 1);
    Conhecimento &item = outro.Conhecimentos().Items(0);
    EXPECT_EQ(item.NumID(), chave);
    // Skips the three letters "CTe" in front of the key.
    EXPECT_EQ(item.CTe().infCTe.Id.mid(3, 44), chave);
    EXPECT_EQ(item.NomeArq(), arquivo);
    EXPECT_EQ(item.XMLAssinado(), item.XMLOriginal());
    // Apart from the declaration and the blank space at the ends, the text is kept as it was,
    // indentation included. Writing it again from the tree could change what the signature covers.
    EXPECT_EQ(item.XMLOriginal(), kDeclaracaoUTF8 + RemoveDeclaracao(proc).trimmed());
    // Comes from the protocol in the wrapper; 100 makes the document count as confirmed in the
    // next check.
    EXPECT_EQ(item.cStat(), 100);
    EXPECT_TRUE(item.Confirmado());
    EXPECT_TRUE(item.VerificarAssinatura()) << item.ErroValidacao().toStdString();

    const QString pasta = dir.filePath(QStringLiteral("copia"));
    // The final slash makes the argument a folder, and the file name is built from the key.
    // Without it the text would be taken as a full file name.
    ASSERT_TRUE(outro.Conhecimentos().GravarXML(pasta + QLatin1Char('/')));
    const QString copia = pasta + QLatin1Char('/') + chave + QStringLiteral("-cte.xml");
    // Saving moves the item's file name from the file it was loaded from to the copy.
    EXPECT_EQ(item.NomeArq(), copia);
    QString mensagens;
    EXPECT_TRUE(verificaXmlsec1(copia, &mensagens)) << mensagens.toStdString();
    // Compared byte by byte, since a change invisible in the parsed content can still break the
    // signature.
    EXPECT_EQ(leBytes(copia), item.XMLOriginal().toUtf8());

    // Through a stream, the same.
    QBuffer buffer;
    ASSERT_TRUE(item.GravarStream(buffer));
    EXPECT_EQ(buffer.data(), item.XMLOriginal().toUtf8());
    TFscCTe terceiro;
    configura(terceiro);
    buffer.open(QIODevice::ReadOnly);
    ASSERT_TRUE(terceiro.Conhecimentos().LoadFromStream(buffer));
    EXPECT_EQ(terceiro.Conhecimentos().Items(0).XMLOriginal(), item.XMLOriginal());
}

TEST_F(CTeConhecimentos, TextoDivididoEmDocumentos)
{
    struct Caso
    {
        const char *nome;
        QString texto;
        int itens;
        QString primeiraChave;
    };
    const QString rodo = cte_docs::RodoviarioEmCteProc();
    const QString aereo = cte_docs::AereoPerigoso();
    const QString os = cte_docs::CTeOSPassageiros();
    // When the text has a CT-e OS, the split follows the marks of that type alone, so an ordinary
    // CT-e in front of it does not become an item. The half document has no closing mark and gives
    // nothing, like text without XML.
    const Caso casos[] = {
        {"dois CT-e seguidos", rodo + QStringLiteral("\n") + aereo, 2, cte_docs::kChaveRodo},
        {"cada um com a sua declaração", rodo + QStringLiteral("\r\n") + kDeclaracaoUTF8 + aereo, 2,
         cte_docs::kChaveRodo},
        {"CT-e OS divide só pelas suas marcas", rodo + os, 1, cte_docs::kChaveOS},
        {"GTV-e", cte_docs::GTVe(), 1, cte_docs::kChaveGTVe},
        {"sem documento", QStringLiteral("<nada><CTeX/></nada>"), 0, {}},
        {"texto que não é XML", QStringLiteral("nenhum documento aqui </CTe>"), 0, {}},
        {"documento truncado", rodo.left(rodo.size() / 2), 0, {}},
        {"vazio", QString(), 0, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new component per case, because loading adds to the list and the counts would
        // otherwise build up.
        TFscCTe componente;
        configura(componente);
        // The result is true exactly when something was loaded. Text without a document is not an
        // error here, and no exception is expected.
        EXPECT_EQ(componente.Conhecimentos().LoadFromString(c.texto), c.itens > 0);
        ASSERT_EQ(componente.Conhecimentos().Count(), c.itens);
        if (c.itens > 0) {
            EXPECT_EQ(componente.Conhecimentos().Items(0).NumID(), c.primeiraChave);
        }
    }

    TFscCTe dois;
    configura(dois);
    ASSERT_TRUE(dois.Conhecimentos().LoadFromString(rodo + QStringLiteral("\n  ") + aereo));
    ASSERT_EQ(dois.Conhecimentos().Count(), 2);
    EXPECT_EQ(dois.Conhecimentos().Items(0).NumID(), cte_docs::kChaveRodo);
    ASSERT_TRUE(rodo.startsWith(kDeclaracaoUTF8));
    // The first document already has its declaration, so it comes back unchanged and without a
    // second one.
    EXPECT_EQ(dois.Conhecimentos().Items(0).XMLOriginal(), rodo);
    // The second one had no declaration and receives it, and the blank space between the two
    // documents is dropped.
    EXPECT_EQ(dois.Conhecimentos().Items(1).XMLOriginal(), kDeclaracaoUTF8 + aereo);
    EXPECT_TRUE(
        dois.Conhecimentos().Items(1).XMLOriginal().mid(kDeclaracaoUTF8.size()).startsWith(QLatin1Char('<')));

    TFscCTe mistura;
    configura(mistura);
    ASSERT_TRUE(mistura.Conhecimentos().LoadFromString(rodo + os + aereo));
    // The two ordinary CT-e around the CT-e OS are left out, and the single item is of model 67.
    ASSERT_EQ(mistura.Conhecimentos().Count(), 1);
    EXPECT_EQ(mistura.Conhecimentos().Items(0).CTe().ide.modelo, 67);

    // Loaded and generated again from the tree.
    TFscCTe gerado;
    configura(gerado);
    ASSERT_TRUE(gerado.Conhecimentos().LoadFromString(cte_apoio::comCNPJValidos(rodo), true));
    EXPECT_TRUE(
        gerado.Conhecimentos().Items(0).XMLOriginal().contains(QStringLiteral("<infCte versao=\"4.00\"")));
    // The protocol read from the file is written again with it.
    EXPECT_TRUE(gerado.Conhecimentos().Items(0).XMLOriginal().contains(QStringLiteral("<protCTe")));
    // Generating from the tree does not give the document another key.
    EXPECT_EQ(gerado.Conhecimentos().Items(0).NumID(), cte_docs::kChaveRodo);
}

TEST_F(CTeConhecimentos, ArquivoIlegivelFalhaComMensagem)
{
    // An unreadable file raises an error, whereas unreadable text simply makes LoadFromString
    // return false.
    EXPECT_TRUE(erroDe([&] {
                    cte.Conhecimentos().LoadFromFile(dir.filePath(QStringLiteral("nao-existe.xml")));
                }).startsWith(QStringLiteral("Não foi possível ler o arquivo ")));
    EXPECT_EQ(cte.Conhecimentos().Count(), 0);
}

// The access key of the tree's fields (check digit left as written).
QString idDe(const TCTe &c)
{
    // Pads with zeros to a fixed width: series 1 becomes "001" and cCT 1234567 becomes "01234567".
    const auto n = [](qint64 v, int d) { return QStringLiteral("%1").arg(v, d, 10, QLatin1Char('0')); };
    // The parts add up to 44 digits: 2 for the state, 4 for year and month, 14 for the CNPJ, 2 for
    // the model, 3 for the series, 9 for the number, 1 for the emission type, 8 for cCT and a last
    // 0.
    return QStringLiteral("CTe") + n(c.ide.cUF, 2) + c.ide.dhEmi.date().toString(QStringLiteral("yyMM")) +
           c.emit.CNPJ + n(c.ide.modelo, 2) + n(c.ide.serie, 3) + n(c.ide.nCT, 9) +
           TipoEmissaoToStr(c.ide.tpEmis) + n(c.ide.cCT, 8) + QLatin1Char('0');
}

TEST_F(CTeConhecimentos, RegrasDeNegocio)
{
    const QString r502 = QStringLiteral("502-Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à "
                                        "concatenação dos campos correspondentes\r\n");
    const QString r897 = QStringLiteral("897-Rejeição: Código numérico em formato inválido \r\n");
    const QString r252 =
        QStringLiteral("252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo "
                       "do ambiente do CT-e difere do ambiente do Web Service)\r\n");
    const QString r503 =
        QStringLiteral("503-Rejeição: Série utilizada fora da faixa permitida no Web Service (0-889)\r\n");
    const QString r226 =
        QStringLiteral("226-Rejeição: Código da UF do Emitente diverge da UF autorizadora\r\n");
    // muda changes the tree, and refazId tells whether the Id is then rebuilt to agree with it.
    // Leaving it false keeps the old key, which is how a key mismatch is produced.
    struct Caso
    {
        const char *nome;
        std::function<void(TCTe &)> muda;
        bool refazId;
        QString achados;
    };
    // Changes to fields that are part of the key rebuild it, or rule 502 would add its own
    // finding. The issuer's city is not in the key, so that case leaves the Id alone: 3304557
    // begins with 33 while the component is set to SP, 35. When two rules fail, 252 comes before
    // 503.
    const Caso casos[] = {
        {"documento em ordem", [](TCTe &) {}, false, {}},
        {"série 890 e ambiente de produção",
         [](TCTe &c) {
             c.ide.serie = 890;
             c.ide.tpAmb = TfscTipoAmbiente::taProducao;
         },
         true, r252 + r503},
        {"série 889 aceita", [](TCTe &c) { c.ide.serie = 889; }, true, {}},
        {"cCT igual ao nCT", [](TCTe &c) { c.ide.cCT = c.ide.nCT; }, true, r897},
        {"cCT 12345678", [](TCTe &c) { c.ide.cCT = 12345678; }, true, r897},
        {"cCT 01234567", [](TCTe &c) { c.ide.cCT = 1234567; }, true, r897},
        {"cCT 90123456", [](TCTe &c) { c.ide.cCT = 90123456; }, true, r897},
        {"cCT 0", [](TCTe &c) { c.ide.cCT = 0; }, true, r897},
        {"cCT 77777777", [](TCTe &c) { c.ide.cCT = 77777777; }, true, r897},
        {"cCT 12345679 aceito", [](TCTe &c) { c.ide.cCT = 12345679; }, true, {}},
        {"chave de outro estado", [](TCTe &c) { c.infCTe.Id.replace(3, 2, QStringLiteral("33")); }, false,
         r502},
        {"chave de outra série", [](TCTe &c) { c.ide.serie = 2; }, false, r502},
        {"emitente de outro estado", [](TCTe &c) { c.emit.enderEmit.cMun = 3304557; }, false, r226},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TFscCTe componente;
        configura(componente);
        Conhecimento &item = componente.Conhecimentos().Add();
        item.LerXML(cte_docs::RodoviarioEmCteProc());
        c.muda(item.CTe());
        // Has to follow the change, because the new key is read from the changed fields.
        if (c.refazId)
            item.CTe().infCTe.Id = idDe(item.CTe());
        const bool ok = item.ValidarRegrasdeNegocios();
        EXPECT_EQ(ok, c.achados.isEmpty());
        // The heading with the document's number appears once, followed by the findings in order.
        // With no finding the text is empty, heading included.
        EXPECT_EQ(item.ErroRegrasdeNegocios(),
                  c.achados.isEmpty()
                      ? QString()
                      : QStringLiteral("Erro(s) nas Regras de negócios do Conhecimento: ") +
                            QString::number(item.CTe().ide.nCT) + QStringLiteral("\r\n") + c.achados);
        QString erros;
        // The list checks its items again, and the same item must give the same result as before.
        EXPECT_EQ(componente.Conhecimentos().ValidarRegrasdeNegocios(erros), ok);
        EXPECT_EQ(erros, ok ? QString() : item.ErroRegrasdeNegocios() + QStringLiteral("\r\n"));
    }
}

TEST_F(CTeConhecimentos, NomesDeArquivoEGravacao)
{
    Conhecimento &item = rodoviario();
    // A bare name is placed in the folder given.
    EXPECT_EQ(item.CalcularNomeArquivoCompleto(QStringLiteral("x.xml"), dir.filePath(QStringLiteral("p"))),
              dir.filePath(QStringLiteral("p/x.xml")));
    // A name that already has a path keeps it, and the folder argument is ignored.
    EXPECT_EQ(item.CalcularNomeArquivoCompleto(QStringLiteral("/tmp/y/x.xml"), dir.path()),
              QStringLiteral("/tmp/y/x.xml"));
    // Without a name, the key and "-cte.xml" make one; the call without arguments further down
    // uses the configured folder for it.
    EXPECT_EQ(item.CalcularNomeArquivoCompleto({}, dir.path()),
              dir.path() + QLatin1Char('/') + cte_docs::kChaveRodo + QStringLiteral("-cte.xml"));
    EXPECT_TRUE(item.CalcularNomeArquivoCompleto().startsWith(cte.Configuracoes().GetPathCTe()));

    Conhecimento &semId = cte.Conhecimentos().Add();
    // A document just added has no key, so no file name can be made and the call fails before
    // something is written.
    EXPECT_EQ(erroDe([&] { semId.CalcularNomeArquivoCompleto(); }),
              QStringLiteral("ID Inválido. Impossível Salvar XML"));
    // The item without a key is taken out again, as saving the whole list would need a name for
    // it.
    cte.Conhecimentos().Delete(1);

    // One full name: every item saved under it in turn.
    rodoviario();
    const QString unico = dir.filePath(QStringLiteral("unico.xml"));
    EXPECT_TRUE(cte.Conhecimentos().GravarXML(unico));
    EXPECT_EQ(cte.Conhecimentos().Items(0).NomeArq(), unico);
    EXPECT_EQ(cte.Conhecimentos().Items(1).NomeArq(), unico);
    // The items are saved in order to the same path, so the file holds the last one.
    EXPECT_EQ(leArquivo(unico), cte.Conhecimentos().Items(1).XMLOriginal());
}

TEST_F(CTeConhecimentos, SemImpressoraNemCorreio)
{
    Conhecimento &item = rodoviario();
    // Printing, making a PDF and writing a PDF to a stream all fail with this text, whether asked
    // of an item or of the list.
    const QString dacte = QStringLiteral("Componente DACTE não associado.");
    EXPECT_EQ(erroDe([&] { item.Imprimir(); }), dacte);
    EXPECT_EQ(erroDe([&] { item.ImprimirPDF(); }), dacte);
    QBuffer b;
    EXPECT_EQ(erroDe([&] { item.ImprimirPDF(b); }), dacte);
    EXPECT_EQ(erroDe([&] { cte.Conhecimentos().Imprimir(); }), dacte);
    EXPECT_EQ(erroDe([&] { cte.Conhecimentos().ImprimirPDF(); }), dacte);
    // Neither component is set and a PDF is asked for, yet the message is about the mail one: that
    // check comes first.
    EXPECT_EQ(erroDe([&] { item.EnviarEmail(QStringLiteral("a@b.com"), QStringLiteral("CT-e"), {}, true); }),
              QStringLiteral("Componente ZAVoRaza não associado"));
}

// A printer and a mail component of the test: what they were asked to do.
class DACTETeste : public TFscCTeDACTEClass
{
public:
    // Keeps the pointer for comparison and does not read through it, so a null one can be recorded
    // too.
    void ImprimirDACTe(const TCTe *c) override { impressos << c; }
    void ImprimirDACTePDF(const TCTe *c) override { pdfs << c; }
    // Counts as a PDF request but leaves the stream empty; the tests look at the call, not at the
    // content.
    void ImprimirDACTePDF(QIODevice &, const TCTe *c) override { pdfs << c; }
    DACTETeste() { setPathPDF(QStringLiteral("/tmp/pdf")); }
    QList<const TCTe *> impressos;
    QList<const TCTe *> pdfs;
};

class CorreioTeste : public TNFeMail
{
public:
    // Stores a copy, so the message can be examined after EnviarEmail has returned.
    void Enviar(const TNFeEmail &m) override { enviadas.push_back(m); }
    std::vector<TNFeEmail> enviadas;
};

TEST_F(CTeConhecimentos, ImpressoraECorreioLigados)
{
    Conhecimento &item = rodoviario();
    CorreioTeste correio;
    cte.MAIL = &correio;
    {
        // Lives in an inner block so that it is destroyed while the component still exists, which
        // the last assertion depends on.
        DACTETeste dacte;
        cte.SetDACTE(&dacte);
        EXPECT_EQ(dacte.FscCTE(), &cte);
        item.Imprimir();
        // Printing the whole list hands the printer a null document, as the second recorded entry
        // shows, while printing one item hands over that item's tree.
        cte.Conhecimentos().Imprimir();
        ASSERT_EQ(dacte.impressos.size(), 2);
        EXPECT_EQ(dacte.impressos[0], &item.CTe());
        EXPECT_EQ(dacte.impressos[1], nullptr);
        std::vector<TStatusFscCTe> status;
        // The handler writes to a local vector by reference, so it is removed before the vector
        // goes out of scope.
        cte.OnStatusChange = [&] { status.push_back(cte.Status()); };
        item.EnviarEmail(QStringLiteral("a@b.com"), QStringLiteral("CT-e"), {QStringLiteral("Segue")}, true);
        ASSERT_EQ(correio.enviadas.size(), 1u);
        const TNFeEmail &m = correio.enviadas[0];
        EXPECT_EQ(m.NomeAnexoXML, cte_docs::kChaveRodo + QStringLiteral("-cte.xml"));
        EXPECT_EQ(m.XML, item.XMLOriginal().toUtf8());
        // The attachment is the printer's PDF folder plus the key and "-cte.pdf". The test printer
        // makes no such file, so this checks the name and not the contents.
        EXPECT_EQ(m.Anexos, QStringList{QStringLiteral("/tmp/pdf/") + cte_docs::kChaveRodo +
                                        QStringLiteral("-cte.pdf")});
        // The status goes to e-mail while sending and back to idle at the end, so a form that
        // shows it does not stay on the sending state.
        EXPECT_EQ(status, (std::vector<TStatusFscCTe>{TStatusFscCTe::stCTeEmail, TStatusFscCTe::stCTeIdle}));
        cte.OnStatusChange = nullptr;
    }
    // The printer destroyed: the component lets it go.
    EXPECT_EQ(cte.DACTE(), nullptr);
}

} // namespace

// The look-ups of the recipient-manifest store for one key against the tax-authority stand-in: the query of
// the distribution by key (one TB_NFE_MDE row per key), the key's file and stored XML, and the keys that
// are refused before any file, query or request.
#include <QDir>
#include <QFile>

#include "eventos_teste.h"
#include "fiscal/issuing/mde_consulta.h"
#include "fiscal/issuing/mde_nfe.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::fiscal;
using tavil::test::eventos::ChaveFornecedor;
using tavil::test::eventos::EventosNFe;
using tavil::test::eventos::ProcNFe;
using tavil::test::eventos::ResumoNFe;

namespace {

// Builds the summary of a cancellation event for the key. Its date, 5 December, differs on purpose
// from the 1 December that ResumoNFe gives, so a test can tell that the date stored came from the
// event.
QByteArray CancelamentoResumido(const QString &chave)
{
    return (QStringLiteral(
                "<resEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><cOrgao>35"
                "</cOrgao><CNPJ>11444777000161</CNPJ><chNFe>") +
            chave +
            QStringLiteral("</chNFe><dhEvento>2026-12-05T08:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
                           "<nSeqEvento>1</nSeqEvento><xEvento>Cancelamento</xEvento><dhRecbto>2026-12-05T"
                           "08:00:02-03:00</dhRecbto><nProt>135260000000009</nProt></resEvento>"))
        .toUtf8();
}

// Fixture for the look-ups of a single key. A test scripts one answer with resposta, runs the
// query through consulta and compares the returned structure with the request logged, the row in
// TB_NFE_MDE and the file under the distribution folder.
class ConsultaMDe : public EventosNFe
{
protected:
    // The CNPJ is passed with its punctuation, which lets a test check that the request carries
    // digits alone. The limit is in milliseconds; the timeout case lowers it to 300.
    bool consulta(const QString &chave, TRetConsultaMDe &ret, bool grava = false, int limite = 30000)
    {
        return ConsultaDistribuicaoChave(*shared::ConexaoPrincipal, QStringLiteral("SP"),
                                         QStringLiteral("11.222.333/0001-81"), ret, grava, chave, limite);
    }
    // Sets an answer with one document. The status is left at the script's default, which the
    // query reports as 138.
    void resposta(const QString &esquema, const QByteArray &documento)
    {
        test::SefazDistributionScript s;
        s.documents = {{esquema, documento}};
        sefaz->distribution(s);
    }
    // Builds the path by plain joining, without checking the key. Tests thus have an expected path
    // that does not come from ArquivoXMLDistribuicao, and can also name the place where a refused
    // key would lead.
    QString arquivoDe(const QString &chave) const
    {
        return pasta + QStringLiteral("/XML/Distribuicao/") + chave + QStringLiteral(".xml");
    }
};

TEST_F(ConsultaMDe, ResumoGuardaUmaLinhaDaChaveEReusaSeuId)
{
    auto hook = test::RecordingMessageHook::install();
    const QString chave = ChaveFornecedor(1201);
    resposta(QStringLiteral("resNFe_v1.01.xsd"), ResumoNFe(chave, QStringLiteral("Fornecedor Ltda"), 150.25));
    TRetConsultaMDe ret;
    ASSERT_TRUE(consulta(chave, ret)) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(ret.cStat, 138);
    EXPECT_EQ(ret.chave, chave);
    // Series and number come from the access key itself: three digits from index 22 are the series
    // and the next nine are the number, so 1201 appears padded as 000001201.
    EXPECT_EQ(ret.serie, chave.mid(22, 3));
    EXPECT_EQ(ret.numero, QStringLiteral("000001201"));
    EXPECT_EQ(ret.CNPJ, QStringLiteral("11444777000161"));
    EXPECT_EQ(ret.nome, QStringLiteral("Fornecedor Ltda"));
    EXPECT_EQ(ret.IEst, QStringLiteral("111222333444"));
    EXPECT_EQ(ret.emissao, QStringLiteral("01/12/2026"));
    EXPECT_EQ(ret.tipoNFe, QStringLiteral("S"));
    EXPECT_EQ(ret.impresso, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(ret.valor, 150.25);
    EXPECT_GT(ret.idMde, 0);
    // The XML is returned unchanged, so the caller can store or save it exactly as received.
    EXPECT_EQ(ret.xml.toUtf8(), ResumoNFe(chave, QStringLiteral("Fornecedor Ltda"), 150.25));
    // The distribution request asked for this key, with the CNPJ's digits.
    ASSERT_EQ(sefaz->distributionLog().size(), 1u);
    EXPECT_TRUE(sefaz->distributionLog()[0].contains(QStringLiteral("<chNFe>") + chave));
    EXPECT_TRUE(sefaz->distributionLog()[0].contains(QLatin1String("<CNPJ>11222333000181</CNPJ>")));
    // The same date has two forms: day first in the returned structure, ISO in the column.
    EXPECT_EQ(texto(QStringLiteral("select cast(EMISSAO as varchar(10)) from TB_NFE_MDE")),
              QStringLiteral("2026-12-01"));
    EXPECT_EQ(texto(QStringLiteral("select VALOR from TB_NFE_MDE")), QStringLiteral("150.25"));

    // Kept because the second query writes into the same structure.
    const int primeiro = ret.idMde;
    // The same answer arrives again. The query must find the row by its key and return its id;
    // inserting again would split the events of one NF-e between two rows.
    ASSERT_TRUE(consulta(chave, ret));
    EXPECT_EQ(ret.idMde, primeiro);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_NFE_MDE where ID_NFE = '") + chave +
                       QStringLiteral("'")),
              1);
}

TEST_F(ConsultaMDe, DocumentoCompletoVaiParaOsEventosQuandoPedido)
{
    auto hook = test::RecordingMessageHook::install();
    const QString chave = ChaveFornecedor(1202);
    const QByteArray proc = ProcNFe(chave, QStringLiteral("Distribuidora Ação"), 88.1);
    // A row already listed with one event: its id is used and the event gets the document.
    executa(QStringLiteral("insert into TB_NFE_MDE (ID_MDE, ID_NFE) values (0, '") + chave +
            QStringLiteral("')"));
    const int id = IdMDeDaChave(*shared::ConexaoPrincipal, chave);
    // The document is stored in the events of the row, so one must exist to receive it.
    executa(
        QStringLiteral("insert into TB_NFE_MDE_EVENTOS (ID_EVENTO, ID_MDE, STATUS, TIP_EVENTO) values (0, ") +
        QString::number(id) + QStringLiteral(", '135', '210210')"));
    resposta(QStringLiteral("procNFe_v4.00.xsd"), proc);
    TRetConsultaMDe ret;
    // Here the third argument is true, which asks the query to store the document as well as
    // return it.
    ASSERT_TRUE(consulta(chave, ret, true)) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(ret.idMde, id);
    EXPECT_EQ(ret.xml.toUtf8(), proc);
    EXPECT_DOUBLE_EQ(ret.valor, 88.1);
    // Read back through the stored-XML look-up rather than from the result, which shows that the
    // document reached the database with its bytes intact.
    EXPECT_EQ(BuscaXMLArmazenado(*shared::ConexaoPrincipal, chave).toUtf8(), proc);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_NFE_MDE")), 1);
}

TEST_F(ConsultaMDe, CancelamentoTomaChaveCnpjEDataDoEvento)
{
    auto hook = test::RecordingMessageHook::install();
    const QString chave = ChaveFornecedor(1203);
    resposta(QStringLiteral("resEvento_v1.01.xsd"), CancelamentoResumido(chave));
    TRetConsultaMDe ret;
    ASSERT_TRUE(consulta(chave, ret)) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(ret.chave, chave);
    EXPECT_EQ(ret.CNPJ, QStringLiteral("11444777000161"));
    // A cancellation summary has no issue date, so the date of the event, 2026-12-05T08:00:00,
    // takes its place both here and in the row.
    EXPECT_EQ(ret.emissao, QStringLiteral("05/12/2026"));
    EXPECT_EQ(texto(QStringLiteral("select cast(EMISSAO as varchar(10)) from TB_NFE_MDE")),
              QStringLiteral("2026-12-05"));
}

TEST_F(ConsultaMDe, RespostasQueNaoServemFalhamComMensagemESemLinha)
{
    const QString chave = ChaveFornecedor(1204);
    struct Caso
    {
        const char *nome;
        std::function<void(test::SefazStandIn &)> prepara;
        int limite;
        QString mensagem; // the start of the message shown
    };
    const std::vector<Caso> casos = {
        {"sem documentos",
         [](test::SefazStandIn &s) {
             test::SefazDistributionScript d;
             d.cStat = 137;
             d.xMotivo = QStringLiteral("Nenhum documento localizado");
             s.distribution(d);
         },
         30000, QStringLiteral("Nenhum registro encontado!")},
        {"consumo indevido",
         [&](test::SefazStandIn &s) {
             test::SefazDistributionScript d;
             // A document comes with this rejection on purpose: the status decides, so the
             // document must not become a row.
             d.cStat = 656;
             d.xMotivo = QStringLiteral("Consumo indevido");
             d.documents = {{QStringLiteral("resNFe_v1.01.xsd"), ResumoNFe(chave, QStringLiteral("F"), 1)}};
             s.distribution(d);
         },
         30000, QStringLiteral("Não foi possível consultar o MDe.\r\rMensagem original: ")},
        // The component raises for every status but 138: the answer is told as a failed query.
        {"outro status com documento",
         [&](test::SefazStandIn &s) {
             test::SefazDistributionScript d;
             d.cStat = 139;
             d.xMotivo = QStringLiteral("Pedido de Download processado");
             d.documents = {{QStringLiteral("resNFe_v1.01.xsd"), ResumoNFe(chave, QStringLiteral("F"), 1)}};
             s.distribution(d);
         },
         30000, QStringLiteral("Não foi possível consultar o MDe.\r\rMensagem original: Pedido de Download")},
        {"resposta truncada",
         [](test::SefazStandIn &s) {
             test::SefazAnswer a;
             // The answer arrives but cannot be read. It must end in the same message as a failed
             // query, not in a result that is half filled.
             a.kind = test::SefazAnswer::Kind::Malformed;
             s.script(QStringLiteral("NFeDistribuicaoDFe"), {a});
         },
         30000, QStringLiteral("Não foi possível consultar o MDe.\r\rMensagem original: ")},
        {"tempo esgotado",
         [](test::SefazStandIn &s) {
             test::SefazAnswer a;
             // The answer takes 3000 ms against a limit of 300 ms, a margin wide enough for the
             // timeout to come first even on a slow machine.
             a.delayMs = 3000;
             s.script(QStringLiteral("NFeDistribuicaoDFe"), {a});
         },
         300, QStringLiteral("Não foi possível consultar o MDe.\r\rMensagem original: ")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sefaz = std::make_unique<test::SefazStandIn>(
            *s_pki, QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4"));
        SetUp();
        // Installed inside the loop, so the last message checked below belongs to this case.
        auto hook = test::RecordingMessageHook::install();
        c.prepara(*sefaz);
        TRetConsultaMDe ret;
        EXPECT_FALSE(consulta(chave, ret, false, c.limite));
        ASSERT_FALSE(hook->texts().isEmpty());
        // Compared by its start, because the original message appended to it varies with the
        // cause.
        EXPECT_TRUE(hook->texts().last().startsWith(c.mensagem)) << qPrintable(hook->texts().last());
        // A failed query returns no row id, and the count below confirms that no row was left
        // behind.
        EXPECT_EQ(ret.idMde, 0);
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_NFE_MDE")), 0);
    }
}

TEST_F(ConsultaMDe, ChaveQueNaoServeNaoViraArquivoConsultaNemPedido)
{
    const QString boa = ChaveFornecedor(1205);
    QString digitoErrado = boa;
    // Moves the check digit to the next one, with 9 going round to 0, so the key keeps its 44
    // digits and fails on the check digit alone.
    digitoErrado[43] = QChar(u'0' + (boa[43].digitValue() + 1) % 10);
    // Each bad key tests a different rule: empty, one digit short, wrong check digit, and two with
    // path parts. "../" plus 41 digits makes exactly 44 characters, so a test of length alone
    // would let it through.
    const std::vector<std::pair<QString, QString>> casos = {
        {QString(), QStringLiteral("Chave não informada!")},
        {boa.left(43), QStringLiteral("Chave de acesso NFe/CT-e inválida")},
        {digitoErrado, QStringLiteral("Chave de acesso NFe/CT-e inválida")},
        {QStringLiteral("../") + boa.left(41), QStringLiteral("Chave de acesso NFe/CT-e inválida")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("Chave de acesso NFe/CT-e inválida")},
    };
    // A file that a path made of the key would reach.
    QDir().mkpath(pasta + QStringLiteral("/XML/Distribuicao"));
    for (const auto &[chave, mensagem] : casos) {
        SCOPED_TRACE(chave.toStdString());
        auto hook = test::RecordingMessageHook::install();
        QFile isca(arquivoDe(chave));
        // The bait is written just for keys that form a plain file name. With that file on disk,
        // an empty result below means the key was refused, not that the file was missing.
        if (!chave.isEmpty() && !chave.contains(QLatin1Char('/')) && isca.open(QIODevice::WriteOnly)) {
            isca.write("<nfeProc/>");
            isca.close();
        }
        TRetConsultaMDe ret;
        EXPECT_FALSE(consulta(chave, ret));
        // The count is taken before the other look-ups run, so it covers the message of the query
        // alone.
        ASSERT_EQ(hook->texts().size(), 1);
        EXPECT_EQ(hook->texts()[0], mensagem);
        EXPECT_TRUE(ArquivoXMLDistribuicao(chave).isEmpty());
        EXPECT_TRUE(BuscaXMLArmazenado(*shared::ConexaoPrincipal, chave).isEmpty());
        // Saving is refused even though content is supplied, so a bad key cannot choose where a
        // file is written.
        EXPECT_TRUE(SalvaXMLDistribuicaoChave(*shared::ConexaoPrincipal, QStringLiteral("<nfeProc/>"), chave)
                        .isEmpty());
        EXPECT_EQ(hook->texts().last(), QStringLiteral("Chave do XML não informada!."));
        // Removes the bait, so a file found in the folder after the loop would be one written by
        // the code under test.
        QFile::remove(arquivoDe(chave));
    }
    // Checked once for all the keys: none of them may have caused a request.
    EXPECT_TRUE(sefaz->distributionLog().empty());
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_NFE_MDE")), 0);
    EXPECT_EQ(QDir(pasta + QStringLiteral("/XML/Distribuicao")).entryList(QDir::Files).size(), 0);
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/XML/etc/passwd.xml")));
}

TEST_F(ConsultaMDe, ArquivoDaChaveGravadoDoArmazenadoESubstituido)
{
    auto hook = test::RecordingMessageHook::install();
    const QString chave = ChaveFornecedor(1206);
    // No XML is given and none is stored yet for this key, so there is nothing to save.
    EXPECT_TRUE(SalvaXMLDistribuicaoChave(*shared::ConexaoPrincipal, QString(), chave).isEmpty());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("XML não encontrado!"));

    const QByteArray proc = ProcNFe(chave, QStringLiteral("Fábrica"), 10);
    executa(QStringLiteral("insert into TB_NFE_MDE (ID_MDE, ID_NFE) values (0, '") + chave +
            QStringLiteral("')"));
    const int id = IdMDeDaChave(*shared::ConexaoPrincipal, chave);
    executa(QStringLiteral("insert into TB_NFE_MDE_EVENTOS (ID_EVENTO, ID_MDE, STATUS) values (0, ") +
            QString::number(id) + QStringLiteral(", '135')"));
    // Needs the event inserted above, as the document is kept in the events of this id.
    ASSERT_TRUE(GravaXMLEventosMDe(*shared::ConexaoPrincipal, QString::fromUtf8(proc), id));
    // Storing in the database creates no file; the look-up finds one after the save that follows.
    EXPECT_TRUE(ArquivoXMLDistribuicao(chave).isEmpty());
    // With empty content the routine falls back to the XML stored for the key, so this time the
    // same call as at the start succeeds.
    const QString caminho = SalvaXMLDistribuicaoChave(*shared::ConexaoPrincipal, QString(), chave);
    ASSERT_EQ(caminho, arquivoDe(chave));
    EXPECT_EQ(ArquivoXMLDistribuicao(chave), caminho);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), proc);
    // Closed so that the file can be replaced and the same object opened again below.
    f.close();
    EXPECT_TRUE(XMLEhProcNFe(caminho));

    const QByteArray resumo = ResumoNFe(chave, QStringLiteral("Fábrica"), 10);
    // Content that is supplied wins over the stored document and replaces the file under the same
    // path.
    ASSERT_EQ(SalvaXMLDistribuicaoChave(*shared::ConexaoPrincipal, QString::fromUtf8(resumo), chave),
              caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Full equality also shows that the old content was cut off: bytes remaining from the earlier
    // document would make this fail.
    EXPECT_EQ(f.readAll(), resumo);
    f.close();
    // The answer follows the file's present content, not its name or the document still stored in
    // the database.
    EXPECT_FALSE(XMLEhProcNFe(caminho));
}

TEST_F(ConsultaMDe, ProcNFeReconhecidoSoPelaRaiz)
{
    // The root element decides. A DOCTYPE makes the file unacceptable even with the right root,
    // and an nfeProc nested inside NFe does not count. Text that is not XML and an empty file give
    // false instead of an error.
    const std::vector<std::pair<QByteArray, bool>> casos = {
        {ProcNFe(ChaveFornecedor(1), QStringLiteral("A"), 1), true},
        {ResumoNFe(ChaveFornecedor(1), QStringLiteral("A"), 1), false},
        {"<?xml version=\"1.0\"?><!DOCTYPE nfeProc [<!ENTITY x \"y\">]><nfeProc>&x;</nfeProc>", false},
        {"<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><nfeProc/></NFe>", false},
        {"não é XML", false},
        {"", false},
    };
    const QString arquivo = pasta + QStringLiteral("/raiz.xml");
    for (const auto &[bytes, proc] : casos) {
        SCOPED_TRACE(bytes.left(60).toStdString());
        QFile f(arquivo);
        // One file serves all the cases, so it is truncated to keep a short case from ending with
        // the tail of a longer one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // Closing flushes the bytes to disk before the check opens the file by its path.
        f.close();
        EXPECT_EQ(XMLEhProcNFe(arquivo), proc);
    }
    // A missing file and an empty path also give false, so callers need not test for existence
    // first.
    EXPECT_FALSE(XMLEhProcNFe(pasta + QStringLiteral("/nao_existe.xml")));
    EXPECT_FALSE(XMLEhProcNFe(QString()));
}

} // namespace

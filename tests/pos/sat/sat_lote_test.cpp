// Batch files of CF-e and cancellations: documents in file order, each filed with its own bytes.
#include <QDir>
#include <QFile>

#include "cfe_fixture.h"
#include "sat_fixture.h"
#include "standins/sat_signer.h"

namespace tavil::pos::sat::testes {
namespace {

class Lote : public SatFixture
{
protected:
    QString grava(const QByteArray &conteudo)
    {
        const QString arquivo = pasta(QStringLiteral("lote%1.xml").arg(++m_n));
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return arquivo;
    }
    // A signed sale of the documents' tests with its own key.
    QByteArray vendaAssinada(int n)
    {
        fscCFe::TCFe venda;
        PreencheVenda(venda, 8, true);
        DaISSQNAoServico(venda);
        venda.infCFe.ID = test::ChaveDispositivoSAT(n);
        venda.ide.nCFe = n;
        return assinador.sign(venda.GerarXML(false)).toUtf8();
    }
    static QByteArray semDeclaracao(const QByteArray &xml)
    {
        const qsizetype fim = xml.indexOf("?>");
        return xml.startsWith("<?xml") ? xml.mid(fim + 2) : xml;
    }
    test::SatSigner assinador;
    int m_n = 0;
};

TEST_F(Lote, ThreeSalesInFileOrderFiledByteEqualAndStillVerifying)
{
    ASSERT_TRUE(assinador.isValid());
    QList<QByteArray> partes;
    for (int i = 1; i <= 3; ++i)
        partes << semDeclaracao(vendaAssinada(i));
    const QByteArray lote = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LoteCFe>\n" + partes[0] +
                            "\n<!-- </CFe> num comentário não separa nada -->\n" + partes[1] + "\r\n  " +
                            partes[2] + "\n</LoteCFe>\n";
    const QString arquivo = grava(lote);
    EXPECT_TRUE(sat.LerLoteCFe(arquivo, false));
    ASSERT_EQ(sat.LoteCFe.Count(), 3);
    EXPECT_EQ(sat.LoteCFeCanc.Count(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sat.LoteCFe.Items(i).infCFe.ID, test::ChaveDispositivoSAT(i + 1));
    EXPECT_FALSE(QDir(pasta(QStringLiteral("Vendas"))).exists());

    EXPECT_TRUE(sat.LerLoteCFe(arquivo, true));
    for (int i = 0; i < 3; ++i) {
        const QString nome =
            pasta(QStringLiteral("Vendas/AD") + test::ChaveDispositivoSAT(i + 1) + QStringLiteral(".xml"));
        const QByteArray gravado = LeBytes(nome);
        EXPECT_EQ(gravado, partes[i]) << nome.toStdString();
        QString msg;
        EXPECT_TRUE(assinador.verify(QString::fromUtf8(gravado), &msg)) << msg.toStdString();
    }
}

TEST_F(Lote, CancellationsCommentsCdataAndMissingTags)
{
    fscCFeCanc::TCFeCanc canc;
    PreencheCancelamento(canc, 0.08);
    canc.infCFe.ID = test::ChaveDispositivoSAT(9);
    const QByteArray doc = canc.GerarXML(false).toUtf8();
    const QByteArray parte = doc.mid(doc.indexOf("?>") + 2);
    const QString cancelamentos = grava("<LoteCFeCanc>" + parte + parte + "</LoteCFeCanc>");
    EXPECT_TRUE(sat.LerLoteCFe(cancelamentos, true));
    EXPECT_EQ(sat.LoteCFe.Count(), 0);
    ASSERT_EQ(sat.LoteCFeCanc.Count(), 2);
    EXPECT_EQ(sat.LoteCFeCanc.Items(1).infCFe.ID, test::ChaveDispositivoSAT(9));
    EXPECT_EQ(LeBytes(pasta(QStringLiteral("Cancelamentos/ADC") + test::ChaveDispositivoSAT(9) +
                            QStringLiteral(".xml"))),
              parte);

    // a "</CFe>" inside CDATA or an attribute splits nothing
    fscCFe::TCFe venda;
    PreencheVenda(venda, 8, false);
    venda.InfAdic.infCpl = QStringLiteral("marcador");
    QByteArray texto = venda.GerarXML(true).toUtf8();
    texto = texto.mid(texto.indexOf("?>") + 2);
    texto.replace("marcador", "<![CDATA[fim </CFe> aqui]]>");
    const QString comCdata =
        grava("<LoteCFe>" + texto + "<CFe><infCFe versaoDadosEnt=\"0.08\" x=\"</CFe>\"/></CFe></LoteCFe>");
    EXPECT_TRUE(sat.LerLoteCFe(comCdata));
    ASSERT_EQ(sat.LoteCFe.Count(), 2);
    EXPECT_EQ(sat.LoteCFe.Items(0).InfAdic.infCpl, QStringLiteral("fim </CFe> aqui"));
    EXPECT_EQ(sat.LoteCFe.Items(0).Det.Count(), 3);

    // an opening tag without its closing tag: true and no document; neither tag: false
    EXPECT_TRUE(sat.LerLoteCFe(grava("<LoteCFe>" + texto)));
    EXPECT_EQ(sat.LoteCFe.Count(), 0);
    EXPECT_FALSE(sat.LerLoteCFe(grava(texto)));
    EXPECT_EQ(sat.LoteCFe.Count(), 0);
    EXPECT_EQ(sat.LoteCFeCanc.Count(), 0);
    EXPECT_THROW(sat.LerLoteCFe(pasta(QStringLiteral("nao-existe.xml"))), std::exception);
}

} // namespace
} // namespace tavil::pos::sat::testes

// The closing's please-wait box while the NFC-e goes to the tax-authority stand-in: "Registrando Venda..." is
// gone once the document is built, so the send's own status shows alone.
#include "closing_screen_sefaz_fixture.h"
#include "fiscal/issuing/configura_componente_nfe.h"

using namespace fechamento_sefaz_teste;

namespace {

TEST_F(FechamentoNaSefaz, TheRecordingBoxIsGoneWhileTheNFCeIsSent)
{
    ASSERT_NO_FATAL_FAILURE(vendaDe25());
    QStringList aoEnviar;
    fiscal::DefineExibicaoStatusNFe([&aoEnviar](const QString &texto) {
        if (texto == QStringLiteral("Enviando dados da NFC-e..."))
            aoEnviar << (shared::uFuncoesKv::FormAguarde && shared::uFuncoesKv::FormAguarde->isVisible()
                             ? QStringLiteral("aguarde à vista")
                             : QStringLiteral("só o status"));
    });
    QTest::keyClick(tela->EditComando, Qt::Key_F3);
    fiscal::DefineExibicaoStatusNFe({});

    EXPECT_EQ(aoEnviar, QStringList{QStringLiteral("só o status")});
    const int id = valor(QStringLiteral("select coalesce(max(ID_NFVENDA), 0) from TB_NFVENDA")).toInt();
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = %1").arg(id)),
              QStringLiteral("100"))
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_FALSE(tela->bCupomAberto);
}

} // namespace

// The resend window of the issued sales with a CF-e left unsent: the window sends it through the SAT device
// attached to this station one second after it opens, and closes itself.
#include <QProgressBar>
#include <QTest>

#include "platform/core/sleeper.h"
#include "pos/nfce/ui/form_contingencia.h"
#include "pos/station/cfe_dados.h"
#include "sat_ui_fixture.h"

using namespace tavil;
using namespace tavil::pos::sat::testes;

namespace {

using ReenvioCFeUi = TSatUiFixture;

} // namespace

TEST_F(ReenvioCFeUi, JanelaDeReenvioEmiteOCFePeloSatDaEstacao)
{
    pos::TCFeDados::bSatLocal = true;
    const int id = gravaVenda();
    statusOk();
    const platform::Sleeper anterior = platform::setSleeper([](std::chrono::milliseconds) {});
    pos::TDocumentoReenvio d;
    d.idNFVenda = id;
    d.numero = QString::number(id);
    d.modelo = QStringLiteral("59");
    pos::TfrmAguardeCont f(conexao());
    f.lista = {d};
    f.Setcaixa(1);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QTRY_VERIFY_WITH_TIMEOUT(!f.isVisible(), 60000);
    platform::setSleeper(anterior);
    EXPECT_EQ(f.Enviados, 1);
    EXPECT_EQ(f.findChild<QProgressBar *>(QStringLiteral("pbar"))->value(), 1);
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_SAT where ID_NFVENDA = %1").arg(id)),
              QStringLiteral("06000"));
    esperaEnvios();
}

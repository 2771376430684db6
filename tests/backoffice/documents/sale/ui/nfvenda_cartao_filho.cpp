// The TavilStore side of the card terminal's crash test: with what TavilStore's start-up installs for the
// sale invoices (InstalaCartaoNFVenda), it opens the sale invoice window offscreen on the server database
// DATABASE, makes a sale of two "CAFE EM PO 500G" paid "Cartão" and saves it, the card taken through TEF Dial
// from the client stand-in program watching the folders under BASE.
//   apos:  ends at once after the commit, before the confirmation (prints "gravada");
//   antes: the parent holds the series, so the save waits inside its transaction; the parent ends it there.
// Any other end prints what the save said and returns 1.
//
//     nfvenda_cartao_filho apos|antes BASE DATABASE
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include "backoffice/documents/sale/save/apos_gravacao_nfvenda.h"
#include "backoffice/documents/sale/ui/billing_widget.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/form_nfvenda_cartao.h"
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_destinatario_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_produtos_nfvenda.h"
#include "forms_test_support.h"
#include "platform/db/connection.h"
#include "platform/db/firebird_root.h"
#include "shared/payments/pos_terminals/ui/form_pagamento_cartao.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"
#include "standins/firebird_server.h"
#include "support/recording_message_hook.h"
#include "venda_cartao_apoio.h"

using namespace tavil;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const QString modo = QString::fromLocal8Bit(argv[1]);
    const QString base = QString::fromLocal8Bit(argv[2]);
    // The engine's data folder lies under BASE, which the parent removes: this process ends without
    // unwinding.
    const QString raiz = base + QStringLiteral("/firebird-filho");
    if (!QDir().mkpath(raiz) || !platform::db::useDataFolderFirebird(raiz))
        return 3;
    platform::db::ConnectionParams p;
    p.database = QString::fromLocal8Bit(argv[3]);
    p.password = QString::fromLatin1(test::FirebirdTestServer::kSenhaSysdba);
    platform::db::Connection conexao(p);
    conexao.open();
    shared::ConexaoPrincipal = &conexao;
    shared::PastaLocal = base + QStringLiteral("/local/");
    shared::ArquivoIniLocal = base + QStringLiteral("/estacao.ini");
    auto mensagens = test::RecordingMessageHook::install();

    // TavilStore's start-up.
    backoffice::sale::InstalaCartaoNFVenda();
    if (modo == QLatin1String("apos")) {
        backoffice::sale_save::TEtapasAposGravacaoNFVenda etapas = backoffice::sale_save::EtapasAposGravacaoNFVenda();
        etapas.confirmaTransacoesTEF = [](const backoffice::sale::TDadosNFVenda &) -> int {
            std::puts("gravada");
            std::fflush(stdout);
            std::_Exit(0);
        };
        backoffice::sale_save::DefineEtapasAposGravacaoNFVenda(std::move(etapas));
    }

    backoffice::sale::TFormNFVenda f(conexao);
    f.agora = [] { return QDateTime::currentDateTime(); };
    f.executaEditorItem = test::nfvenda::DoisCafes;
    f.executaDialogo = [](QDialog &d) {
        auto *escolha = dynamic_cast<shared::pos::TFormPagamentoCartao *>(&d);
        if (!escolha)
            return int(QDialog::Rejected);
        test::showActive(&d);
        escolha->Painel(shared::pos::TSolucaoCartao::TefDial)->setFocus();
        QTest::keyClick(escolha->Painel(shared::pos::TSolucaoCartao::TefDial), Qt::Key_Return);
        return d.result();
    };
    backoffice::sale::LigaFaturamentoEGravacao(f);
    if (!f.FormShow()) {
        std::printf("abertura: %s\n", mensagens->texts().join(u'|').toUtf8().constData());
        return 1;
    }
    f.natureza->EditNatOperacao->setText(QStringLiteral("5102"));
    f.natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
    f.natureza->PanelNatOperacaoExit();
    f.destinatario->EditCliente->setText(QStringLiteral("1"));
    f.destinatario->EditClienteKeyPress(Qt::Key_Return);
    f.destinatario->PanelClienteExit();
    f.produtos->BitBtnNovoClick();
    auto *fat = qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f.SecaoFaturamento());
    if (!fat)
        return 4;
    fat->dblFormaPagtoSis->setCurrentIndex(fat->dblFormaPagtoSis->findText(QStringLiteral("Cartão")));
    fat->dblParcelamento->setCurrentIndex(fat->dblParcelamento->findText(QStringLiteral("Cartão de Crédito 1x")));
    f.BitBtnImprimirClick();
    std::printf("fim %d: %s\n", f.dados.estado.Tag, mensagens->texts().join(u'|').toUtf8().constData());
    return 1;
}

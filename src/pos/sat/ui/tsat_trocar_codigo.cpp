// The change-code dialog of the SAT device.
#include "pos/sat/ui/tsat_trocar_codigo.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ini/ini_file.h"
#include "pos/sat/pdv/tsat.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos::sat {

using platform::MessageKind;

TfrmSatTrocarCodigoAtivacao::TfrmSatTrocarCodigoAtivacao(int iNumCaixa, platform::db::Connection *pConnection,
                                                         QWidget *parent)
    : TFormSatDialogo(parent), m_caixa(iNumCaixa), m_conexao(pConnection)
{
    setObjectName(QStringLiteral("frmSatTrocarCodigoAtivacao"));
    setWindowTitle(QStringLiteral("Trocar código de ativação do SAT"));
    setFixedSize(570, 328);

    auto *nota =
        new QLabel(QStringLiteral("Caso você não tenha configurado e não sabe seu código de ativação, "
                                  "procure o \"Código de Ativação de Emergência\", fornecido pelo "
                                  "fabricante junto com o equipamento SAT."),
                   this);
    nota->setWordWrap(true);
    nota->setGeometry(24, 46, 522, 40);
    rbCodigoAtivacao = new QRadioButton(QStringLiteral("Código de ativação"), this);
    rbCodigoAtivacao->setObjectName(QStringLiteral("rbCodigoAtivacao"));
    rbCodigoAtivacao->setGeometry(24, 92, 200, 22);
    rbCodigoAtivacao->setChecked(true);
    rbCodigoEmergencia = new QRadioButton(QStringLiteral("Código de emergência"), this);
    rbCodigoEmergencia->setObjectName(QStringLiteral("rbCodigoEmergencia"));
    rbCodigoEmergencia->setGeometry(240, 92, 220, 22);

    lbTipoCodigo = Rotulo(this, QString(), 24, 127, 250);
    lbTipoCodigo->setObjectName(QStringLiteral("lbTipoCodigo"));
    edtCodigoAtual = CampoCodigo(this, "edtCodigoAtual", 280, 124);
    auto *lbNovo = Rotulo(this, QStringLiteral("Novo código de ativação:"), 24, 161, 250);
    edtNovoCodigoAtivacao = CampoCodigo(this, "edtNovoCodigoAtivacao", 280, 158);
    auto *lbConf = Rotulo(this, QStringLiteral("Confirme o novo código:"), 24, 195, 250);
    edtNovoCodigoAtivacaoConf = CampoCodigo(this, "edtNovoCodigoAtivacaoConf", 280, 192);
    lbTipoCodigo->setBuddy(edtCodigoAtual);
    lbNovo->setBuddy(edtNovoCodigoAtivacao);
    lbConf->setBuddy(edtNovoCodigoAtivacaoConf);

    btnTrocarCodigoAtivacao = new QPushButton(QStringLiteral("Trocar código de ativação do SAT"), this);
    btnTrocarCodigoAtivacao->setObjectName(QStringLiteral("btnTrocarCodigoAtivacao"));
    btnTrocarCodigoAtivacao->setGeometry(280, 230, 250, 30);
    btnTrocarCodigoAtivacao->setAutoDefault(false);
    btnOk->hide();
    btnSair->setAutoDefault(false);
    btnSair->move(width() - 105 - 16, height() - 29 - 14);

    setTabOrder(rbCodigoAtivacao, rbCodigoEmergencia);
    setTabOrder(rbCodigoEmergencia, edtCodigoAtual);
    setTabOrder(edtCodigoAtual, edtNovoCodigoAtivacao);
    setTabOrder(edtNovoCodigoAtivacao, edtNovoCodigoAtivacaoConf);
    setTabOrder(edtNovoCodigoAtivacaoConf, btnTrocarCodigoAtivacao);
    setTabOrder(btnTrocarCodigoAtivacao, btnSair);

    connect(rbCodigoAtivacao, &QRadioButton::toggled, this, [this] { AtualizaTipoCodigo(); });
    connect(btnTrocarCodigoAtivacao, &QPushButton::clicked, this, [this] { btnTrocarCodigoAtivacaoClick(); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    AtualizaTipoCodigo();
}

void TfrmSatTrocarCodigoAtivacao::AtualizaTipoCodigo()
{
    lbTipoCodigo->setText(rbCodigoAtivacao->isChecked() ? QStringLiteral("Código de ativação atual:")
                                                        : QStringLiteral("Código de emergência:"));
}

void TfrmSatTrocarCodigoAtivacao::keyPressEvent(QKeyEvent *evento)
{
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
        focusWidget() != btnTrocarCodigoAtivacao && focusWidget() != btnSair) {
        focusNextChild();
        return;
    }
    TFormSatDialogo::keyPressEvent(evento);
}

void TfrmSatTrocarCodigoAtivacao::btnTrocarCodigoAtivacaoClick()
{
    const auto recusa = [](const QString &texto, QLineEdit *foco) {
        shared::MostraMensagem(texto, MessageKind::Warning);
        foco->setFocus();
    };
    if (edtCodigoAtual->text().isEmpty())
        return recusa(
            QStringLiteral("Informe o código de ativação atual ou o código de emergência para poder "
                           "configurar um novo código de ativação."),
            edtCodigoAtual);
    if (edtNovoCodigoAtivacao->text().size() < 8)
        return recusa(QStringLiteral("O código de ativação deve ser maior que 8 caracteres."),
                      edtNovoCodigoAtivacao);
    if (edtNovoCodigoAtivacao->text() != edtNovoCodigoAtivacaoConf->text())
        return recusa(
            QStringLiteral("O código de ativação e o código de confirmação estão diferentes. Verifique."),
            edtNovoCodigoAtivacaoConf);

    const int opcao = rbCodigoAtivacao->isChecked() ? 1 : 2;
    TSat sat(m_caixa, m_conexao);
    bool trocado = false;
    if (!ChamaSat(QStringLiteral("Aguarde, alterando código de ativação do SAT"), [&] {
            trocado =
                sat.TrocarCodigoDeAtivacao(edtCodigoAtual->text(), opcao, edtNovoCodigoAtivacao->text());
        }))
        return;
    if (!trocado)
        return;
    platform::IniFile ini(sat.sArquivoIni);
    if (!ini.WriteString(QStringLiteral("SAT"), QStringLiteral("CODIGOATIVACAO"),
                         edtNovoCodigoAtivacao->text())) {
        shared::MostraMensagem(QStringLiteral("O SAT aceitou o novo código de ativação, mas não foi possível "
                                              "gravá-lo no arquivo da estação (%1). Anote o novo código e "
                                              "informe-o nas configurações do SAT.")
                                   .arg(sat.sArquivoIni),
                               MessageKind::Error);
        return;
    }
    bTrocado = true;
}

} // namespace tavil::pos::sat

#include "pos/payments/vfpe/ui/form_pagamento_cartao_pos_ce.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/core/field_type.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "pos/payments/vfpe/ui/form_pagamento_pos_vfpe.h"
#include "pos/payments/vfpe/vfpe_pagamento.h"
#include "shared/payments/pos_terminals/consultas_pos.h"
#include "shared/payments/pos_terminals/ui/teclas_cartao.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::pos::payments {

namespace {

QComboBox *Linha(QWidget *pai, const char *nome, const QString &rotulo, int y, bool editavel)
{
    auto *l = new QLabel(rotulo, pai);
    l->setGeometry(20, y + 3, 160, 22);
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setGeometry(185, y, 365, 26);
    return c;
}

bool Seleciona(QComboBox *c, const QString &texto)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).trimmed().compare(texto.trimmed(), Qt::CaseInsensitive) == 0) {
            c->setCurrentIndex(i);
            return true;
        }
    return false;
}

const QString kCredito = QStringLiteral("Crédito");
const QString kDebito = QStringLiteral("Débito");

} // namespace

TFormPagamentoCartaoPOSCE::TFormPagamentoCartaoPOSCE(platform::db::Connection &conexao, QWidget *parent)
    : TFormPadraoCFe(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormPagamentoCartaoPOSCE"));
    setWindowTitle(QStringLiteral("Venda - POS"));
    lbCartaoNum = new QLabel(this);
    lbCartaoNum->setObjectName(QStringLiteral("lbCartaoNum"));
    lbCartaoNum->setGeometry(20, 58, 160, 22);
    lbCartaoValor = new QLabel(this);
    lbCartaoValor->setObjectName(QStringLiteral("lbCartaoValor"));
    lbCartaoValor->setGeometry(185, 55, 365, 26);
    QFont negrito = lbCartaoValor->font();
    negrito.setBold(true);
    lbCartaoNum->setFont(negrito);
    lbCartaoValor->setFont(negrito);
    cbOperacao = Linha(this, "cbOperacao", QStringLiteral("Operação"), 90, false);
    cbParcelas = Linha(this, "cbParcelas", QStringLiteral("Parcelas"), 125, false);
    cbBandeira = Linha(this, "cbBandeira", QStringLiteral("Bandeira"), 160, true);
    cbAdministradora = Linha(this, "cbAdministradora", QStringLiteral("Administradora"), 195, true);
    cbPortador = Linha(this, "cbPortador", QStringLiteral("Portador"), 230, true);
    edtNumAut = new QLineEdit(this);
    edtNumAut->setObjectName(QStringLiteral("edtNumAut"));
    edtNumAut->hide();
    cbPortador->addItems(shared::pos::TConsultasPos(m_conexao).Portadores());
    cbPortador->setCurrentIndex(cbPortador->count() ? 0 : -1);
    QWidget *ordem[] = {cbOperacao, cbParcelas, cbBandeira, cbAdministradora, cbPortador, btnOk, btnSair};
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    for (QWidget *w : ordem)
        w->installEventFilter(this);
    connect(cbOperacao, &QComboBox::currentIndexChanged, this, [this] { cbOperacaoChange(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
}

TFormPagamentoCartaoPOSCE::~TFormPagamentoCartaoPOSCE() = default;

void TFormPagamentoCartaoPOSCE::setVisible(bool visible)
{
    if (visible && !isVisible())
        FormShow();
    TFormPadraoCFe::setVisible(visible);
    if (visible)
        cbOperacao->setFocus();
}

void TFormPagamentoCartaoPOSCE::FormShow()
{
    auto lembrado = [this](const char *chave) {
        return sArqIni.isEmpty()
                   ? QString()
                   : shared::LeParametroIni(sArqIni, QStringLiteral("CONSULTA"), QString::fromLatin1(chave),
                                            platform::ftString, QString())
                         .toString();
    };
    {
        QSignalBlocker bloqueio(cbOperacao);
        cbOperacao->clear();
        cbOperacao->addItems({kCredito, kDebito});
    }
    cbOperacao->setCurrentIndex(0);
    cbOperacaoChange();
    cbBandeira->clear();
    if (cdsBandeiras && cdsBandeiras->active())
        for (cdsBandeiras->first(); !cdsBandeiras->eof(); cdsBandeiras->next())
            cbBandeira->addItem(cdsBandeiras->fieldByName(QStringLiteral("DESCRICAO")).asString().toUpper());
    if (!Seleciona(cbBandeira, lembrado("BandeiraPOS")))
        cbBandeira->setCurrentIndex(cbBandeira->count() ? 0 : -1);
    cbAdministradora->clear();
    if (cdsAdministradoras && cdsAdministradoras->active())
        for (cdsAdministradoras->first(); !cdsAdministradoras->eof(); cdsAdministradoras->next()) {
            const QString d = cdsAdministradoras->fieldByName(QStringLiteral("DESCRICAO")).asString();
            if (cbAdministradora->findText(d) < 0)
                cbAdministradora->addItem(d);
        }
    if (!Seleciona(cbAdministradora, lembrado("AdmPOS")))
        cbAdministradora->setCurrentIndex(cbAdministradora->count() ? 0 : -1);
    if (!sParcela.isEmpty()) {
        const QString p = sParcela.toLower();
        if (p.contains(QStringLiteral("crédito")))
            Seleciona(cbOperacao, kCredito);
        else if (p.contains(QStringLiteral("débito")))
            Seleciona(cbOperacao, kDebito);
        Seleciona(cbParcelas, sParcela);
    }
}

void TFormPagamentoCartaoPOSCE::cbOperacaoChange()
{
    const bool credito = cbOperacao->currentText() == kCredito;
    cbParcelas->setEnabled(credito);
    cbParcelas->clear();
    if (!credito)
        return;
    cbParcelas->addItems(PlanosCartaoCE(m_conexao, bEntrada));
    cbParcelas->setCurrentIndex(cbParcelas->count() ? 0 : -1);
}

void TFormPagamentoCartaoPOSCE::btnOkClick()
{
    idPagamento = 0;
    idVFPe = 0;
    const std::pair<QComboBox *, const char *> exigidos[] = {
        {cbBandeira, "Informe a bandeira do cartão para prosseguir."},
        {cbAdministradora, "Informe a administradora do cartão para prosseguir."},
        {cbPortador, "Informe um portador para prosseguir."},
    };
    for (const auto &[caixa, mensagem] : exigidos)
        if (caixa->currentText().trimmed().isEmpty()) {
            shared::MostraMensagem(QString::fromUtf8(mensagem), platform::MessageKind::Information);
            caixa->setFocus();
            return;
        }
    if (!m_validador) {
        m_validador = std::make_unique<TfrmPagamentoPOSVFPe>(m_conexao, this);
        m_validador->cValor = cValor;
        m_validador->cValorIcms = cValorIcms;
        m_validador->iCaixa = iCaixa;
    }
    m_validador->posCbParcelas = cbParcelas->currentText();
    m_validador->posCbAdministradora = cbAdministradora->currentText();
    m_validador->exec();
    edtNumAut->setText(m_validador->edtNSU->text());
    idPagamento = m_validador->idPagamento;
    idVFPe = m_validador->idVFPe;
    // -1: the confirmation was typed but the payment is not recorded yet
    if (idPagamento == 0 || idVFPe <= 0)
        return;
    if (!sArqIni.isEmpty()) {
        shared::GravaParametroIni(sArqIni, QStringLiteral("CONSULTA"), QStringLiteral("BandeiraPOS"),
                                  platform::ftString, cbBandeira->currentText());
        shared::GravaParametroIni(sArqIni, QStringLiteral("CONSULTA"), QStringLiteral("AdmPOS"),
                                  platform::ftString, cbAdministradora->currentText());
    }
    m_validador.reset();
    accept();
}

void TFormPagamentoCartaoPOSCE::reject()
{
    m_validador.reset();
    TFormPadraoCFe::reject();
}

shared::pos::TAcoesCartao TFormPagamentoCartaoPOSCE::Acoes()
{
    return {[this] { btnOkClick(); }, [this] { reject(); }, [this] { focusNextChild(); }};
}

void TFormPagamentoCartaoPOSCE::keyPressEvent(QKeyEvent *evento)
{
    if (!shared::pos::TeclaDialogoCartao(this, this, evento, Acoes()))
        TFormPadraoCFe::keyPressEvent(evento);
}

bool TFormPagamentoCartaoPOSCE::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != this && shared::pos::TeclaDialogoCartao(this, objeto, evento, Acoes()))
        return true;
    return TFormPadraoCFe::eventFilter(objeto, evento);
}

} // namespace tavil::pos::payments

/*
 * Collects the operation, brand, administrator and transaction number of a card receivable and
 * hands them over as a data record. The constructor only builds the widgets; each time the dialog
 * goes from hidden to visible, the lists are read from the database and the remembered choices are
 * selected again. OK checks the two required fields, stores them in the settings file and accepts.
 * ObterDados then looks the texts up in the lists loaded at show time, so the dialog must have
 * been shown first. Keys pressed in a field or in the dialog itself go through one shared handler.
 */
#include "shared/payments/pos_terminals/ui/form_recebimento_cartao_pos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/field_type.h"
#include "platform/core/format.h"
#include "shared/payments/pos_terminals/ui/teclas_cartao.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::shared::pos {

namespace {

// FormShow reads and BitBtnOKClick writes under these names. Changing one drops the choice that
// users already have stored.
const QString kSecao = QStringLiteral("CONSULTA");
const QString kChaveBandeira = QStringLiteral("BandeiraPOS");
const QString kChaveAdm = QStringLiteral("AdmPOS");

} // namespace

TFormRecebimentoCartaoPOS::TFormRecebimentoCartaoPOS(platform::db::Connection &conexao, platform::Currency AValor,
                                                     QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormRecebimentoCartaoPOS"));
    setWindowTitle(QStringLiteral("Recebimento - POS"));

    auto *grade = new QGridLayout;
    auto rotulo = [&](int linha, const QString &texto) { grade->addWidget(new QLabel(texto, this), linha, 0); };

    rotulo(0, QStringLiteral("Valor"));
    lbCartaoValor = new QLabel(platform::FormatFloat(QStringLiteral("###,##0.00"), AValor), this);
    lbCartaoValor->setObjectName(QStringLiteral("lbCartaoValor"));
    QFont fonte = lbCartaoValor->font();
    fonte.setBold(true);
    // The size grows from the widget's own font, so the amount stays larger than the other texts
    // under any system font set in points.
    fonte.setPointSize(fonte.pointSize() + 4);
    lbCartaoValor->setFont(fonte);
    grade->addWidget(lbCartaoValor, 0, 1);

    rotulo(1, QStringLiteral("Operação"));
    cbOperacao = new QComboBox(this);
    cbOperacao->setObjectName(QStringLiteral("cbOperacao"));
    // The order matters: ObterDados takes index 0 as credit and anything else as debit.
    cbOperacao->addItems({QStringLiteral("Crédito"), QStringLiteral("Débito")});
    cbOperacao->setCurrentIndex(0);
    grade->addWidget(cbOperacao, 1, 1);

    rotulo(2, QStringLiteral("Bandeira"));
    cbBandeira = new QComboBox(this);
    cbBandeira->setObjectName(QStringLiteral("cbBandeira"));
    // The brand may be typed freely. NoInsert keeps Enter from adding the typed text as a list
    // item, so the box goes on matching m_bandeiras.
    cbBandeira->setEditable(true);
    cbBandeira->setInsertPolicy(QComboBox::NoInsert);
    cbBandeira->lineEdit()->setMaxLength(30);
    grade->addWidget(cbBandeira, 2, 1);

    rotulo(3, QStringLiteral("Administradora"));
    cbAdministradora = new QComboBox(this);
    cbAdministradora->setObjectName(QStringLiteral("cbAdministradora"));
    grade->addWidget(cbAdministradora, 3, 1);

    rotulo(4, QStringLiteral("Nº Transação"));
    edtNumAut = new QLineEdit(this);
    edtNumAut->setObjectName(QStringLiteral("edtNumAut"));
    edtNumAut->setMaxLength(32);
    grade->addWidget(edtNumAut, 4, 1);
    grade->setColumnMinimumWidth(1, 320);

    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    // An auto-default button would be pressed by Enter in a field; here Enter must move to the
    // next field.
    BitBtnOK->setAutoDefault(false);
    BitBtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    BitBtnCancelar->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtnOK);
    botoes->addWidget(BitBtnCancelar);

    auto *coluna = new QVBoxLayout(this);
    coluna->addLayout(grade);
    coluna->addStretch();
    coluna->addLayout(botoes);

    // Enter uses focusNextChild, so this chain sets the path for Enter as well as for Tab.
    QWidget *ordem[] = {cbOperacao, cbBandeira, cbAdministradora, edtNumAut, BitBtnOK, BitBtnCancelar};
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    // The fields see a key before the dialog does, and a combo box would use Down itself. The
    // filter lets the shared handler act first.
    for (QWidget *w : {static_cast<QWidget *>(cbOperacao), static_cast<QWidget *>(cbBandeira),
                       static_cast<QWidget *>(cbAdministradora), static_cast<QWidget *>(edtNumAut)})
        w->installEventFilter(this);

    QObject::connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });
    QObject::connect(BitBtnCancelar, &QPushButton::clicked, this, [this] { reject(); });
}

// Both show() and exec() pass through here. The lists are filled before the window appears, and
// the focus is set after it, when the box can take it. Calling it again on a visible dialog only
// moves the focus and keeps the choices.
void TFormRecebimentoCartaoPOS::setVisible(bool visible)
{
    if (visible && !isVisible())
        FormShow();
    QDialog::setVisible(visible);
    if (visible)
        cbOperacao->setFocus();
}

void TFormRecebimentoCartaoPOS::FormShow()
{
    // Kept as members because ObterDados later finds the ids in them. Reading them on each show
    // picks up records changed since the last one.
    m_bandeiras = BandeirasRecebimentoPOS(m_conexao);
    m_administradoras = AdministradorasRecebimentoPOS(m_conexao);
    // Without a settings file each key counts as not remembered, the same as a key missing from
    // the file.
    auto lembrado = [this](const QString &chave) {
        return sArqIni.isEmpty()
                   ? QString()
                   : LeParametroIni(sArqIni, kSecao, chave, platform::ftString, QString()).toString();
    };
    // The same text list fills the box and goes to IndiceLembrado, so the index found there is the
    // position in the box.
    const QStringList bandeiras = DescricoesItens(m_bandeiras, false);
    cbBandeira->clear();
    cbBandeira->addItems(bandeiras);
    cbBandeira->setCurrentIndex(IndiceLembrado(bandeiras, lembrado(kChaveBandeira), true));
    const QStringList administradoras = DescricoesItens(m_administradoras, true);
    cbAdministradora->clear();
    cbAdministradora->addItems(administradoras);
    cbAdministradora->setCurrentIndex(IndiceLembrado(administradoras, lembrado(kChaveAdm), false));
}

// `campo` must not be null, since it is used without a test.
bool TFormRecebimentoCartaoPOS::Recusa(const QString &texto, QWidget *campo)
{
    MostraMensagem(texto, MessageKind::Information);
    campo->setFocus();
    return false;
}

void TFormRecebimentoCartaoPOS::BitBtnOKClick()
{
    // Only an empty or blank brand is refused. A typed brand outside the list passes here and is
    // dealt with in ObterDados.
    if (cbBandeira->currentText().trimmed().isEmpty()) {
        Recusa(QStringLiteral("Informe a bandeira do cartão para prosseguir."), cbBandeira);
        return;
    }
    if (cbAdministradora->currentText().trimmed().isEmpty()) {
        Recusa(QStringLiteral("Informe a administradora do cartão para prosseguir."), cbAdministradora);
        return;
    }
    // Stored before accept(), so a failed write can still keep the dialog open. Nothing is stored
    // after a refused check or a cancel.
    if (!sArqIni.isEmpty()) {
        try {
            GravaParametroIni(sArqIni, kSecao, kChaveBandeira, platform::ftString, cbBandeira->currentText());
            GravaParametroIni(sArqIni, kSecao, kChaveAdm, platform::ftString, cbAdministradora->currentText());
        } catch (const IniWriteError &) {
            return; // the writer showed its message; the dialog stays open
        }
    }
    accept();
}

void TFormRecebimentoCartaoPOS::ObterDados(TDadosCartao &dados) const
{
    dados.Operacao = cbOperacao->currentIndex() == 0 ? posOpCredito : posOpDebito;
    // The selected item: the one the text names (an editable box's typed text may name none).
    const int iBandeira = cbBandeira->findText(cbBandeira->currentText(), Qt::MatchFixedString);
    // MatchFixedString ignores case, so a typed "visa" finds an item "VISA", and the item's own
    // spelling is used from here on.
    if (iBandeira >= 0) {
        const QString item = cbBandeira->itemText(iBandeira);
        const int id = IdItem(m_bandeiras, item);
        // A negative id means that the list has no such item; the caller's ID_Bandeira then stays,
        // while the name is still filled in.
        if (id >= 0)
            dados.ID_Bandeira = id;
        dados.Bandeira = item.toUpper();
    } else {
        // A typed brand outside the list clears the name but does not touch ID_Bandeira.
        dados.Bandeira.clear();
    }
    const QString adm = cbAdministradora->currentText();
    const int idAdm = IdItem(m_administradoras, adm);
    // Id and name are written together or not at all, so the record never gets the name of one
    // administrator with the id left from another.
    if (cbAdministradora->currentIndex() >= 0 && idAdm >= 0) {
        dados.ID_Administradora = idAdm;
        dados.Administradora = adm;
    }
    dados.NumTransacao = edtNumAut->text();
}

void TFormRecebimentoCartaoPOS::keyPressEvent(QKeyEvent *evento)
{
    // Gets the keys that no field used, and passes the dialog as the object. Esc is acted on only
    // in this form, so cancelling depends on this handler.
    const TAcoesCartao acoes{[this] { BitBtnOKClick(); }, [this] { reject(); }, [this] { focusNextChild(); }};
    if (!TeclaDialogoCartao(this, this, evento, acoes))
        QDialog::keyPressEvent(evento);
}

bool TFormRecebimentoCartaoPOS::eventFilter(QObject *objeto, QEvent *evento)
{
    const TAcoesCartao acoes{[this] { BitBtnOKClick(); }, [this] { reject(); }, [this] { focusNextChild(); }};
    // The dialog's own events are left to keyPressEvent, so one key is not handled twice.
    // Returning true stops the event before the field sees it.
    if (objeto != this && TeclaDialogoCartao(this, objeto, evento, acoes))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

} // namespace tavil::shared::pos

/*
 * Collects the details of a card sale paid on a POS terminal, either typed by hand or partly
 * filled in by the Stone or Daxo integration. On each show FormShow settles m_modo, fills the
 * combos from the caller's datasets and the remembered choices, then applies the mode's locks and
 * the caller's preset values. Choosing an operation runs cbOperacaoChange, which loads the payment
 * plans through PreencheParcelas; MostraParceladoCom then updates the instalment notice and
 * Posiciona lays out the rows. Under Daxo, choosing another terminal can also narrow the
 * operations. m_modo steers nearly all of this, and m_parcelas must stay in step with the items of
 * cbParcelas.
 */
#include "shared/payments/pos_terminals/ui/form_pagamento_cartao_pos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "platform/core/field_type.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "shared/payments/acquirer/stone_settings.h"
#include "shared/payments/pos_terminals/consultas_pos.h"
#include "shared/payments/pos_terminals/ui/teclas_cartao.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::shared::pos {

namespace {

constexpr int kXCampo = 300;
constexpr int kLarguraCampo = 400;
constexpr int kAlturaLinha = 34;

QLabel *Rotulo(QWidget *pai, const char *nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(20, 0, kXCampo - 25, 25);
    return l;
}

QComboBox *Caixa(QWidget *pai, const char *nome, bool editavel)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setGeometry(kXCampo, 0, kLarguraCampo, 26);
    return c;
}

QLineEdit *Edit(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setGeometry(kXCampo, 0, kLarguraCampo, 26);
    return e;
}

} // namespace

// Selects the first item equal to the text, ignoring case and outer spaces. When nothing matches,
// the current selection is left alone and false is returned, so the caller decides on the
// fallback.
bool TFormPagamentoCartaoPOS::Seleciona(QComboBox *c, const QString &texto)
{
    const QString alvo = texto.trimmed();
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).trimmed().compare(alvo, Qt::CaseInsensitive) == 0) {
            c->setCurrentIndex(i);
            return true;
        }
    return false;
}

TFormPagamentoCartaoPOS::TFormPagamentoCartaoPOS(platform::db::Connection &conexao, QWidget *parent)
    : TFormPadraoCFe(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormPagamentoCartaoPOS"));
    setWindowTitle(QStringLiteral("Venda - POS"));
    resize(kXCampo + kLarguraCampo + 20, height());
    // The clock is held in replaceable functions, so the current date and time can be supplied
    // from outside.
    Hoje = [] { return QDate::currentDate(); };
    Agora = [] { return QDateTime::currentDateTime(); };

    lbCartaoNum = Rotulo(this, "lbCartaoNum", QString());
    lbCartaoValor = Rotulo(this, "lbCartaoValor", QString());
    lbCartaoValor->setGeometry(kXCampo, 0, kLarguraCampo, 25);
    lbOperacao = Rotulo(this, "lbOperacao", QStringLiteral("Operação"));
    cbOperacao = Caixa(this, "cbOperacao", false);
    lbParcelas = Rotulo(this, "lbParcelas", QStringLiteral("Parcelas"));
    cbParcelas = Caixa(this, "cbParcelas", false);
    chkDebito_PreDat = new QCheckBox(QStringLiteral("Pré-Datado"), this);
    chkDebito_PreDat->setObjectName(QStringLiteral("chkDebito_PreDat"));
    chkDebito_PreDat->hide();
    lbParceladoCom = new QLabel(QStringLiteral("Parcelado Com"), this);
    lbParceladoCom->setObjectName(QStringLiteral("lbParceladoCom"));
    lbParceladoCom->setStyleSheet(QStringLiteral("color: #b00000;"));
    lbParceladoCom->hide();
    lbBandeira = Rotulo(this, "lbBandeira", QStringLiteral("Bandeira"));
    cbBandeira = Caixa(this, "cbBandeira", true);
    lbAdministradora = Rotulo(this, "lbAdministradora", QStringLiteral("Administradora"));
    cbAdministradora = Caixa(this, "cbAdministradora", true);
    lbNumAut = Rotulo(this, "lbNumAut", QStringLiteral("Nº Autorização"));
    edtNumAut = Edit(this, "edtNumAut");
    lbPortador = Rotulo(this, "lbPortador", QStringLiteral("Portador"));
    cbPortador = Caixa(this, "cbPortador", true);
    lbPOSSerial = Rotulo(this, "lbPOSSerial", QStringLiteral("Serial do POS"));
    edt_POSSerial = Edit(this, "edt_POSSerial");
    lbStoneID = Rotulo(this, "lbStoneID", QStringLiteral("Stone ID"));
    edtStoneID = Edit(this, "edtStoneID");
    // The validator restricts typing to digits and dots and accepts an empty field, since the
    // pattern allows zero characters.
    edtStoneID->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), edtStoneID));

    pnlTeclado = new QWidget(this);
    pnlTeclado->setObjectName(QStringLiteral("pnlTeclado"));
    pnlTeclado->hide();
    // The keys fill three columns row by row: index 10, the "0", gets column 1 and row 3, so it
    // sits at x = 52, y = 138.
    const char *teclas[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", ",", "0", "<"};
    for (int i = 0; i < 12; ++i) {
        auto *b = new QPushButton(QString::fromLatin1(teclas[i]), pnlTeclado);
        b->setObjectName(QStringLiteral("btnTecla") + QString::number(i));
        // A key must not take focus when pressed, because the click handler types into whichever
        // widget has the focus at that moment.
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry((i % 3) * 52, (i / 3) * 46, 48, 42);
        QObject::connect(b, &QPushButton::clicked, this, [this, t = QString::fromLatin1(teclas[i])] {
            QWidget *alvo = QApplication::focusWidget();
            if (!alvo || !isAncestorOf(alvo))
                return;
            // The button is turned into a key press, so the target field applies its own editing
            // rules and validator. Digits and the comma travel as text with key code 0, while "<"
            // becomes a Backspace without text. sendEvent delivers synchronously, which is why the
            // event can live on the stack.
            const bool apaga = t == QLatin1String("<");
            QKeyEvent aperta(QEvent::KeyPress, apaga ? Qt::Key_Backspace : 0, Qt::NoModifier,
                             apaga ? QString() : t);
            QApplication::sendEvent(alvo, &aperta);
        });
    }
    pnlTeclado->resize(3 * 52, 4 * 46);

    // This one list sets both the Tab sequence and the widgets whose keys pass through
    // eventFilter. A new input field belongs here, or it will miss the dialog's key handling.
    QWidget *ordem[] = {cbOperacao, cbParcelas,    chkDebito_PreDat, cbBandeira, cbAdministradora, edtNumAut,
                        cbPortador, edt_POSSerial, edtStoneID,       btnOk,      btnSair};
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    for (QWidget *w : ordem)
        w->installEventFilter(this);

    QObject::connect(cbOperacao, &QComboBox::currentIndexChanged, this, [this] { cbOperacaoChange(); });
    QObject::connect(cbParcelas, &QComboBox::currentIndexChanged, this, [this] { MostraParceladoCom(); });
    QObject::connect(cbAdministradora, &QComboBox::currentIndexChanged, this,
                     [this] { cbAdministradoraChange(); });
    QObject::connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    QObject::connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
}

TFormPagamentoCartaoPOS::~TFormPagamentoCartaoPOS() = default;

// True when the sale goes to Stone as a listed order, in which case operation and plan are not
// chosen on this form. Back-office use or an empty private key turns it off. StoneDireto has the
// same conditions with another integration type, so the two are never true together.
bool TFormPagamentoCartaoPOS::StoneListagem() const
{
    const auto &s = acquirer::SessaoStone();
    return m_modo == TModoPOS::STONE && !bRetaguarda && !s.chavePrivada.isEmpty() &&
           s.tipoIntegracao == acquirer::ts2tp_ListagemPedido;
}

bool TFormPagamentoCartaoPOS::StoneDireto() const
{
    const auto &s = acquirer::SessaoStone();
    return m_modo == TModoPOS::STONE && !bRetaguarda && !s.chavePrivada.isEmpty() &&
           s.tipoIntegracao == acquirer::ts2tp_PgtoDireto;
}

// The combo index is used directly as an index into m_parcelas. The pointer refers to an element
// of that list and is invalid once PreencheParcelas replaces it; null means no plan is selected.
const TParcela *TFormPagamentoCartaoPOS::PlanoSelecionado() const
{
    const int i = cbParcelas->currentIndex();
    if (i < 0 || i >= int(m_parcelas.size()))
        return nullptr;
    return &m_parcelas[size_t(i)];
}

// Finds the terminal by its nickname, which must equal the combo text exactly, case included. Null
// means there is no terminal list or no match; if nicknames repeat, the first terminal is
// returned.
const TConfigDaxoPOS *TFormPagamentoCartaoPOS::TerminalDaxo() const
{
    if (!qryDaxo)
        return nullptr;
    for (const TConfigDaxoPOS &c : *qryDaxo)
        if (c.str_integr_apelido == cbAdministradora->currentText())
            return &c;
    return nullptr;
}

int TFormPagamentoCartaoPOS::NumeroParcelas() const
{
    return pos::NumeroParcelas(m_parcelas, cbParcelas->currentIndex(), bEntrada);
}

void TFormPagamentoCartaoPOS::CarregaParcelas(const QString &operacao)
{
    TFiltroParcelas f;
    f.operacao = operacao;
    f.somenteAtivas = !StoneListagem();
    f.bEntrada = bEntrada;
    // This looks at the operation shown in the combo, not at the argument, so the combo must
    // already hold the new operation when the plans are loaded.
    f.somenteUmaParcela = m_modo == TModoPOS::STONE && cbOperacao->currentText() == OpDebito();
    PreencheParcelas(pos::CarregaParcelas(m_conexao, f));
}

// Replaces the list and the combo items together, keeping their indexes aligned. Signals are
// blocked meanwhile, as clear and addItem would otherwise run MostraParceladoCom on a half-filled
// combo; it is called once at the end instead. The first plan is selected, or none if the list is
// empty.
void TFormPagamentoCartaoPOS::PreencheParcelas(TParcelas parcelas)
{
    m_parcelas = std::move(parcelas);
    {
        QSignalBlocker bloqueio(cbParcelas);
        cbParcelas->clear();
        for (const TParcela &p : m_parcelas)
            cbParcelas->addItem(p.DESCRICAO);
        cbParcelas->setCurrentIndex(m_parcelas.empty() ? -1 : 0);
    }
    MostraParceladoCom();
}

void TFormPagamentoCartaoPOS::MostraParceladoCom()
{
    if (m_parcelas.empty() || !bExibeParcelamento) {
        lbParceladoCom->hide();
        chkDebito_PreDat->hide();
        // The tick is removed whenever the box is hidden, here and further down, so a choice made
        // for an earlier plan does not linger unseen.
        chkDebito_PreDat->setChecked(false);
        Posiciona();
        return;
    }
    const TParceladoCom r = pos::MostraParceladoCom(cbOperacao->currentText(), m_modo, StoneDireto(),
                                                    PlanoSelecionado(), NumeroParcelas());
    lbParceladoCom->setText(r.texto);
    lbParceladoCom->setVisible(r.mostraLabel);
    chkDebito_PreDat->setVisible(r.mostraPreDatado);
    if (!r.mostraPreDatado)
        chkDebito_PreDat->setChecked(false);
    Posiciona();
}

// Narrows the operations to those that suit the selected terminal's integrator. The current
// operation is kept if it survives, otherwise the first remaining one is taken. The refill is
// silent, so cbOperacaoChange is called by hand, and only if the selection really changed; that
// avoids reloading the plans and losing the chosen one.
void TFormPagamentoCartaoPOS::FiltraOperacoesIntegradora()
{
    if (m_modo != TModoPOS::Daxo)
        return;
    const TConfigDaxoPOS *t = TerminalDaxo();
    if (!t)
        return;
    QStringList atuais;
    for (int i = 0; i < cbOperacao->count(); ++i)
        atuais << cbOperacao->itemText(i);
    const QStringList novas = pos::FiltraOperacoesIntegradora(atuais, t->INTEGRADORA, sOperacao, bAceitarPIX);
    if (novas == atuais)
        return;
    const QString selecionada = cbOperacao->currentText();
    {
        QSignalBlocker bloqueio(cbOperacao);
        cbOperacao->clear();
        cbOperacao->addItems(novas);
        const int i = int(novas.indexOf(selecionada));
        cbOperacao->setCurrentIndex(i >= 0 ? i : (novas.isEmpty() ? -1 : 0));
    }
    if (cbOperacao->currentText() != selecionada)
        cbOperacaoChange();
}

void TFormPagamentoCartaoPOS::cbOperacaoChange()
{
    const int posicao = cbOperacao->currentIndex();
    const QString op = cbOperacao->currentText();
    const bool habilita = ParcelasHabilitadas(m_modo, posicao) && !StoneListagem();
    cbParcelas->setEnabled(habilita);
    lbParcelas->setEnabled(habilita);
    if (!bExibeParcelamento)
        return;
    if (op == OpDebito() || op == OpCredito()) {
        CarregaParcelas(op);
    } else if ((op == OpVoucher() && posicao == 2) || (op == OpPrePago() && posicao == 3)) {
        PreencheParcelas({TParcela{0, op, 1, 0}});
    } else if (m_modo == TModoPOS::Daxo && op == OpDebitoBanriCompras()) {
        // This operation has no plans loaded under its own name and borrows those of debit.
        CarregaParcelas(OpDebito());
    } else if (m_modo == TModoPOS::Daxo && op == OpPIX()) {
        PreencheParcelas(CarregaParcelasPIX(m_conexao));
    }
}

void TFormPagamentoCartaoPOS::cbAdministradoraChange()
{
    FiltraOperacoesIntegradora();
}

// The mode's suffix is part of the key, so each suffix keeps its own remembered values. Without a
// settings file the result is empty, and FormShow falls back to the first item unless an item is
// itself blank.
QString TFormPagamentoCartaoPOS::Lembrado(const QString &chave) const
{
    if (sArqIni.isEmpty())
        return {};
    return LeParametroIni(sArqIni, QStringLiteral("CONSULTA"), chave + SufixoLembrado(m_modo),
                          platform::ftString, QString())
        .toString();
}

void TFormPagamentoCartaoPOS::Lembra() const
{
    if (sArqIni.isEmpty())
        return;
    const QString sufixo = SufixoLembrado(m_modo);
    auto grava = [&](const QString &chave, const QString &valor) {
        GravaParametroIni(sArqIni, QStringLiteral("CONSULTA"), chave + sufixo, platform::ftString, valor);
    };
    // Under Stone the brand and administrator are not stored, which matches FormShow: it ignores
    // the remembered ones in that mode.
    if (m_modo != TModoPOS::STONE) {
        grava(QStringLiteral("Bandeira"), cbBandeira->currentText());
        grava(QStringLiteral("Adm"), cbAdministradora->currentText());
    }
    grava(QStringLiteral("Portador"), cbPortador->currentText());
}

// The form is filled while still hidden, and focus is set only after the base class has shown it.
// If the operation is locked, focus is aimed at the brand instead.
void TFormPagamentoCartaoPOS::setVisible(bool visible)
{
    if (visible && !isVisible())
        FormShow();
    TFormPadraoCFe::setVisible(visible);
    if (visible) {
        QWidget *foco = cbOperacao->isEnabled() ? static_cast<QWidget *>(cbOperacao) : cbBandeira;
        foco->setFocus();
    }
}

// The order matters. The mode is settled first because the remembered keys, the operations and the
// Stone tests depend on it. Lists and remembered choices follow, then the mode's locks, and the
// caller's preset values come last so that they win over what was remembered.
void TFormPagamentoCartaoPOS::FormShow()
{
    m_modo = bRetaguarda && ModoPOS(sTipoTransacaoCartao) == TModoPOS::STONE ? TModoPOS::STONE
                                                                             : ModoPOS(sTipoTransacaoCartao);
    // The caller's choice to hide the plans counts only in the plain POS mode; the others always
    // show them.
    if (m_modo != TModoPOS::POS)
        bExibeParcelamento = true;
    m_titulo = QStringLiteral("Venda - POS");
    const QString lembradoBandeira = Lembrado(QStringLiteral("Bandeira"));
    const QString lembradoAdm = Lembrado(QStringLiteral("Adm"));
    const QString lembradoPortador = Lembrado(QStringLiteral("Portador"));

    {
        QSignalBlocker bloqueio(cbOperacao);
        cbOperacao->clear();
        cbOperacao->addItems(OperacoesIniciais(sOperacao, m_modo));
        cbOperacao->setCurrentIndex(-1);
    }
    cbOperacao->setEnabled(sOperacao.isEmpty());
    lbOperacao->setEnabled(sOperacao.isEmpty());
    // The first operation is selected silently and cbOperacaoChange is then called once by hand.
    // With a listed order the selection stays empty, so no plans are loaded at this step.
    if (!StoneListagem() && cbOperacao->count() > 0) {
        QSignalBlocker bloqueio(cbOperacao);
        cbOperacao->setCurrentIndex(0);
    }
    if (cbOperacao->currentIndex() >= 0)
        cbOperacaoChange();

    cbBandeira->clear();
    // A null or closed dataset simply gives an empty list. The loop moves the caller's dataset and
    // leaves it at its end.
    if (cdsBandeiras && cdsBandeiras->active())
        for (cdsBandeiras->first(); !cdsBandeiras->eof(); cdsBandeiras->next())
            cbBandeira->addItem(cdsBandeiras->fieldByName(QStringLiteral("DESCRICAO")).asString().toUpper());
    if (m_modo == TModoPOS::STONE || !Seleciona(cbBandeira, lembradoBandeira.toUpper()))
        cbBandeira->setCurrentIndex(cbBandeira->count() ? 0 : -1);

    {
        QSignalBlocker bloqueio(cbAdministradora);
        cbAdministradora->clear();
        if (m_modo == TModoPOS::Daxo) {
            // Typing is turned off because TerminalDaxo needs the text to be exactly one of the
            // listed nicknames.
            cbAdministradora->setEditable(false);
            if (qryDaxo)
                for (const TConfigDaxoPOS &c : *qryDaxo)
                    cbAdministradora->addItem(c.str_integr_apelido);
        } else if (cdsAdministradoras && cdsAdministradoras->active()) {
            for (cdsAdministradoras->first(); !cdsAdministradoras->eof(); cdsAdministradoras->next()) {
                const QString d = cdsAdministradoras->fieldByName(QStringLiteral("DESCRICAO")).asString();
                // Repeated descriptions are listed once. The comparison is case-sensitive, so
                // "Loja" and "LOJA" would both appear.
                if (cbAdministradora->findText(d) < 0)
                    cbAdministradora->addItem(d);
            }
        }
        if (m_modo == TModoPOS::STONE || !Seleciona(cbAdministradora, lembradoAdm))
            cbAdministradora->setCurrentIndex(cbAdministradora->count() ? 0 : -1);
    }

    cbPortador->clear();
    cbPortador->addItems(TConsultasPos(m_conexao).Portadores());
    if (!Seleciona(cbPortador, lembradoPortador))
        cbPortador->setCurrentIndex(cbPortador->count() ? 0 : -1);

    // The operation must be picked before the plan, since changing it reloads the plans. For
    // "Crédito 3x", credit is selected, its plans are loaded, and then the plan with that
    // description is looked up. If there is none, the plan already selected stays.
    if (!sParcela.isEmpty()) {
        const QString p = sParcela.toLower();
        if (p.contains(QStringLiteral("crédito")))
            Seleciona(cbOperacao, OpCredito());
        else if (p.contains(QStringLiteral("débito")))
            Seleciona(cbOperacao, OpDebito());
        Seleciona(cbParcelas, sParcela);
    }

    const bool stone = m_modo == TModoPOS::STONE;
    for (QWidget *w : {static_cast<QWidget *>(lbPOSSerial), static_cast<QWidget *>(edt_POSSerial),
                       static_cast<QWidget *>(lbStoneID), static_cast<QWidget *>(edtStoneID)})
        w->setVisible(stone);

    if (stone) {
        m_titulo += QStringLiteral(" (integrada Stone)");
        if (!bRetaguarda) {
            if (StoneListagem()) {
                cbOperacao->setEnabled(false);
                cbParcelas->setEnabled(false);
                // The preset plan handled above may have selected an operation, so both selections
                // are cleared again: with a listed order they are defined on the terminal.
                cbOperacao->setCurrentIndex(-1);
                cbParcelas->setCurrentIndex(-1);
                lbOperacao->setText(lbOperacao->text() + QStringLiteral(" (definido no POS)"));
                lbParcelas->setText(lbParcelas->text() + QStringLiteral(" (definido no POS)"));
            }
            {
                QSignalBlocker bloqueio(cbAdministradora);
                cbAdministradora->clear();
                cbAdministradora->addItem(QStringLiteral("STONE"));
                cbAdministradora->setCurrentIndex(0);
            }
            // These values come back from Stone, so the operator cannot edit them. In back-office
            // use this block is skipped and the fields stay open for typing.
            for (auto [campo, rotulo] : {std::pair<QWidget *, QLabel *>{cbBandeira, lbBandeira},
                                         {edtNumAut, lbNumAut},
                                         {cbAdministradora, lbAdministradora},
                                         {edt_POSSerial, lbPOSSerial},
                                         {edtStoneID, lbStoneID}}) {
                campo->setEnabled(false);
                rotulo->setText(rotulo->text() + QStringLiteral(" (retornado pela Stone)"));
            }
        }
    } else if (m_modo == TModoPOS::Daxo) {
        m_titulo += QStringLiteral(" (integrada Daxo)");
        for (auto [campo, rotulo] :
             {std::pair<QWidget *, QLabel *>{cbBandeira, lbBandeira}, {edtNumAut, lbNumAut}}) {
            campo->setEnabled(false);
            rotulo->setText(rotulo->text() + QStringLiteral(" (retornado pelo Daxo)"));
        }
        // The administrator combo was filled with its signals blocked, so the filter for the
        // initially selected terminal has to be run here.
        FiltraOperacoesIntegradora();
    }

    if (!sNumAut.isEmpty())
        edtNumAut->setText(sNumAut);
    // A preset value that is not in its list clears the selection, rather than leaving a
    // remembered or first item that the caller did not ask for. Signals are live here, so a preset
    // administrator under Daxo filters the operations again.
    for (auto [caixa, valor] : {std::pair<QComboBox *, QString>{cbBandeira, sBandeira},
                                {cbAdministradora, sAdministradora},
                                {cbPortador, sPortador}})
        if (!valor.isEmpty() && !Seleciona(caixa, valor))
            caixa->setCurrentIndex(-1);
    setWindowTitle(m_titulo);
    Posiciona();
}

// Rebuilds the whole layout from the top, one row every 34 pixels, so hidden rows leave no gap. In
// POS mode with plans shown and no card row, the operation is at 52, the plans at 86, the brand at
// 136 after the extra 16 for the notice, and the form ends up 322 high.
void TFormPagamentoCartaoPOS::Posiciona()
{
    int y = 52;
    auto linha = [&y](QWidget *rotulo, QWidget *campo) {
        rotulo->move(rotulo->x(), y + 3);
        campo->move(campo->x(), y);
        y += kAlturaLinha;
    };
    const bool cartao = !lbCartaoNum->text().isEmpty() || !lbCartaoValor->text().isEmpty();
    lbCartaoNum->setVisible(cartao);
    lbCartaoValor->setVisible(cartao);
    if (cartao)
        linha(lbCartaoNum, lbCartaoValor);
    linha(lbOperacao, cbOperacao);
    const bool parcelas = bExibeParcelamento;
    lbParcelas->setVisible(parcelas);
    cbParcelas->setVisible(parcelas);
    if (parcelas) {
        linha(lbParcelas, cbParcelas);
        // While the pre-dated box is on screen the combo shrinks from 400 to 290 pixels. It then
        // ends at x = 590, just before the box, which starts at 595.
        cbParcelas->resize(chkDebito_PreDat->isVisible() ? kLarguraCampo - 110 : kLarguraCampo,
                           cbParcelas->height());
        chkDebito_PreDat->setGeometry(kXCampo + kLarguraCampo - 105, cbParcelas->y(), 105, 26);
        lbParceladoCom->setGeometry(kXCampo, y - 6, kLarguraCampo, 20);
        y += 16;
    } else {
        lbParceladoCom->hide();
        chkDebito_PreDat->hide();
    }
    linha(lbBandeira, cbBandeira);
    linha(lbAdministradora, cbAdministradora);
    linha(lbNumAut, edtNumAut);
    linha(lbPortador, cbPortador);
    if (m_modo == TModoPOS::STONE) {
        linha(lbPOSSerial, edt_POSSerial);
        linha(lbStoneID, edtStoneID);
    }
    int altura = y + 50;
    int largura = kXCampo + kLarguraCampo + 20;
    pnlTeclado->setVisible(bHabilitaTouch);
    if (bHabilitaTouch) {
        pnlTeclado->move(largura, 52);
        largura += pnlTeclado->width() + 20;
        // The keypad needs 52 + 184 + 50 = 286 pixels. That exceeds the rows only in a short
        // layout, such as POS mode without plans or card row, where they need 272.
        altura = std::max(altura, 52 + pnlTeclado->height() + 50);
    }
    resize(largura, altura);
    btnOk->move(width() - 2 * 105 - 20, altura - 29 - 12);
    btnSair->move(width() - 105 - 12, altura - 29 - 12);
    // FormShow gets here while the form is still hidden, so this step is skipped then and runs
    // only for later changes on the open form.
    if (isVisible())
        AplicaLayout();
}

// Bundles what the shared key handler may trigger: confirm, cancel, or move to the next field. The
// callbacks capture this form, so they must not outlive it.
shared::pos::TAcoesCartao TFormPagamentoCartaoPOS::Acoes()
{
    return {[this] { btnOkClick(); }, [this] { reject(); }, [this] { focusNextChild(); }};
}

void TFormPagamentoCartaoPOS::keyPressEvent(QKeyEvent *evento)
{
    if (!shared::pos::TeclaDialogoCartao(this, this, evento, Acoes()))
        TFormPadraoCFe::keyPressEvent(evento);
}

bool TFormPagamentoCartaoPOS::eventFilter(QObject *objeto, QEvent *evento)
{
    // Keys of the watched fields are offered to the dialog first, and a handled one stops here
    // before the field sees it. The form's own events are left out because keyPressEvent already
    // offers them to the same handler.
    if (objeto != this && shared::pos::TeclaDialogoCartao(this, objeto, evento, Acoes()))
        return true;
    return TFormPadraoCFe::eventFilter(objeto, evento);
}

} // namespace tavil::shared::pos

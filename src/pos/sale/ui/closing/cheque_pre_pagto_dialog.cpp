/*
 * Collects one pre-dated cheque in `m_cheque` and copies it into the caller's list on request. The
 * caller sets the public fields before showing the dialog, since the first show takes the document
 * number and the customer from them. Field checks run on leaving a field: `focoMudou` hears the
 * application's focus changes and `saiDe` picks the handling, while `eventFilter` makes Enter move
 * on. The customer and the band reach `m_cheque` through their own steps, the other fields through
 * `leCampos`. `DesenhaCheque` then redraws the cheque and sets the state of the OK button.
 */
#include "pos/sale/ui/closing/cheque_pre_pagto_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/core/format.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/finance/ui/cheque_drawing.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos::fechamento {

using platform::Currency;
using platform::MessageKind;

namespace {

template <typename W> W *controle(const char *nome, QWidget *pai)
{
    auto *w = new W(pai);
    w->setObjectName(QLatin1String(nome));
    return w;
}

// Empty, incomplete or impossible dates come back as an invalid QDate, which stands for "no date"
// in the rest of the dialog.
QDate leData(const QLineEdit *e)
{
    return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
}

void mostraData(QLineEdit *e, const QDate &d)
{
    e->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

// Text that cannot be converted counts as zero instead of raising an error; a converted amount is
// rounded to two decimals.
Currency leValor(const QLineEdit *e)
{
    Currency v;
    return platform::TryStrToCurr(e->text().trimmed(), &v) ? v.rounded(2) : Currency();
}

// The format has no thousands separator; `leValor` parses this same text again later.
void mostraValor(QLineEdit *e, Currency v)
{
    e->setText(platform::FormatFloat(QStringLiteral("##0.00"), v));
}

void informa(const QString &texto)
{
    shared::MostraMensagem(texto, MessageKind::Information);
}

} // namespace

TFormCadChequePrePagto::TFormCadChequePrePagto(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("TFormCadChequePrePagto"));
    setWindowTitle(QStringLiteral("Cheque Pré-Datado"));
    auto *raiz = new QVBoxLayout(this);
    desenho = new shared::TDesenhoChequePanel(this);
    raiz->addWidget(desenho);

    auto *campos = new QGridLayout;
    EditDocumento = controle<QLineEdit>("EditDocumento", this);
    EditCliente = controle<QLineEdit>("EditCliente", this);
    ListaClientes = controle<QListWidget>("ListaClientes", this);
    ListaClientes->setFixedHeight(149);
    ListaClientes->hide();
    EditCMC7 = controle<QLineEdit>("EditCMC7", this);
    EditCMC7->setMaxLength(34);
    EditCPFCNPJ = controle<QLineEdit>("EditCPFCNPJ", this);
    EditCPFCNPJ->setMaxLength(18); // a CNPJ with its mask
    EditValor = controle<QLineEdit>("EditValor", this);
    EditValor->setAlignment(Qt::AlignRight);
    EditEmissao = controle<QLineEdit>("EditEmissao", this);
    EditBomPara = controle<QLineEdit>("EditBomPara", this);
    // With this mask an empty field still holds its two slashes, so emptiness is tested through
    // `leData` and not through the text.
    for (QLineEdit *d : {EditEmissao, EditBomPara})
        d->setInputMask(QStringLiteral("99/99/9999; "));
    SpinEditDias = controle<QSpinBox>("SpinEditDias", this);
    SpinEditDias->setRange(0, 9999);
    EditObservacao = controle<QLineEdit>("EditObservacao", this);
    EditObservacao->setMaxLength(50);
    EditHistorico = controle<QLineEdit>("EditHistorico", this);
    EditDocumento->setEnabled(false);
    EditHistorico->setEnabled(false);
    int linha = 0;
    // Places a label and its control in the current row. `linha` is captured by reference and
    // advanced by the code around it, which lets two pairs share a row: the document in columns 0
    // and 1, the amount in 2 and 3.
    auto par = [&](const char *titulo, QWidget *w, int col = 0, int largura = 3) {
        campos->addWidget(new QLabel(QString::fromUtf8(titulo), this), linha, col);
        campos->addWidget(w, linha, col + 1, 1, largura);
    };
    par("Documento:", EditDocumento);
    ++linha;
    par("Cliente:", EditCliente);
    ++linha;
    campos->addWidget(ListaClientes, linha++, 1, 1, 3);
    par("Banda Magnética:", EditCMC7);
    ++linha;
    par("CNPJ/CPF:", EditCPFCNPJ, 0, 1);
    par("Valor:", EditValor, 2, 1);
    ++linha;
    par("Data de Emissão:", EditEmissao, 0, 1);
    par("Bom para:", EditBomPara, 2, 1);
    ++linha;
    par("Dias.", SpinEditDias, 2, 1);
    ++linha;
    par("Observações:", EditObservacao);
    ++linha;
    par("Histórico:", EditHistorico);
    raiz->addLayout(campos);
    raiz->addStretch(1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    BitBtnCancelar = controle<QPushButton>("BitBtnCancelar", this);
    BitBtnCancelar->setText(QStringLiteral("Cancelar"));
    BitBtnOK = controle<QPushButton>("BitBtnOK", this);
    BitBtnOK->setText(QStringLiteral("OK"));
    for (QPushButton *b : {BitBtnCancelar, BitBtnOK}) {
        // An auto-default button would be pressed by an Enter that reaches the dialog, but here
        // Enter moves between fields.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);
    // `focusNextChild` walks this chain, so it is the path of the Enter key as well as of Tab.
    setTabOrder(EditCliente, EditCMC7);
    setTabOrder(EditCMC7, EditCPFCNPJ);
    setTabOrder(EditCPFCNPJ, EditValor);
    setTabOrder(EditValor, EditEmissao);
    setTabOrder(EditEmissao, EditBomPara);
    setTabOrder(EditBomPara, SpinEditDias);
    setTabOrder(SpinEditDias, EditObservacao);
    setTabOrder(EditObservacao, BitBtnOK);
    for (QWidget *w : std::initializer_list<QWidget *>{EditCliente, ListaClientes, EditCMC7, EditCPFCNPJ,
                                                       EditValor, EditEmissao, EditBomPara, SpinEditDias,
                                                       EditObservacao, BitBtnOK, BitBtnCancelar})
        w->installEventFilter(this);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFormCadChequePrePagto::BitBtnOKClick);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(EditCliente, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t.isEmpty())
            ListaClientes->hide();
    });
    // A click takes the row and leaves the list open; a double click takes it and moves on.
    connect(ListaClientes, &QListWidget::itemClicked, this, [this] {
        // A row number is also an index into `m_lista`, because `BuscaCliente` fills both in the
        // same order; the test covers -1, no current row.
        const int i = ListaClientes->currentRow();
        if (i >= 0 && i < int(m_lista.size()))
            TomaCliente(m_lista[size_t(i)], false);
    });
    connect(ListaClientes, &QListWidget::itemDoubleClicked, this, [this] {
        const int i = ListaClientes->currentRow();
        if (i < 0 || i >= int(m_lista.size()))
            return;
        TomaCliente(m_lista[size_t(i)]);
        EditCMC7->setFocus();
    });
    // Days and good-for date feed each other. The focus test keeps a value set by code from
    // rewriting the date while the user is in another field, and 0 days leaves the date alone.
    // Example: 30 typed on 10 March gives 9 April.
    connect(SpinEditDias, &QSpinBox::valueChanged, this, [this](int dias) {
        if (dias > 0 && SpinEditDias->hasFocus())
            mostraData(EditBomPara, QDate::currentDate().addDays(dias));
    });
    connect(qApp, &QApplication::focusChanged, this, &TFormCadChequePrePagto::focoMudou);
    resize(760, 560);
}

TFormCadChequePrePagto::~TFormCadChequePrePagto()
{
    // Disconnected before the members go: the child widgets are destroyed later, by the base
    // class, and losing a focused one could still call `focoMudou` on a partly destroyed dialog.
    disconnect(qApp, &QApplication::focusChanged, this, &TFormCadChequePrePagto::focoMudou);
}

QString TFormCadChequePrePagto::documento() const
{
    // Pads with zeros to ten digits: 1234 becomes "0000001234".
    return QStringLiteral("%1").arg(iid_Cupom, 10, 10, QLatin1Char('0'));
}

void TFormCadChequePrePagto::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can be shown again after being hidden; preparing it a second time would wipe what
    // was typed.
    if (m_mostrado)
        return;
    m_mostrado = true;
    EditDocumento->setText(documento()); // the amount stays empty until the line is read
    if (ChequesDaVenda && !ChequesDaVenda->empty()) {
        // The last cheque taken gives the customer for this one. If the lookup finds nobody the
        // edit stays enabled, so a customer can still be chosen.
        const TClienteCheque c = ClienteChequePorId(m_conexao, ChequesDaVenda->back().cheque.idCliente);
        if (c.id > 0) {
            TomaCliente(c);
            EditCliente->setEnabled(false);
        }
        EditCMC7->setFocus();
    } else {
        EditCliente->clear();
        EditCliente->setFocus();
    }
    DesenhaCheque();
}

// The customer id and the band are left out on purpose of use: they change in their own exit
// steps, so text typed there but not accepted does not enter the cheque.
void TFormCadChequePrePagto::leCampos()
{
    m_cheque.valor = leValor(EditValor);
    m_cheque.cpfCnpj = EditCPFCNPJ->text().trimmed();
    m_cheque.emissao = leData(EditEmissao);
    m_cheque.bomPara = leData(EditBomPara);
    m_cheque.observacao = EditObservacao->text();
}

void TFormCadChequePrePagto::DesenhaCheque()
{
    // The edits are read first, so that the drawing and the OK button reflect what is on screen
    // now.
    leCampos();
    desenho->mostra(shared::DesenhaCheque(m_conexao, m_cheque), m_cheque.cmc7);
    BitBtnOK->setEnabled(shared::HabilitaOKCheque(m_cheque.cmc7, EditValor->text(), leData(EditBomPara)));
}

// The bands already used in this sale, reduced to digits so that delimiters do not matter when
// `AplicaBanda` looks for a repeated cheque; empty when no list was given.
QStringList TFormCadChequePrePagto::bandasDaVenda() const
{
    QStringList r;
    if (!ChequesDaVenda)
        return r;
    for (const TChequeAberto &c : *ChequesDaVenda)
        r << shared::ApenasNumeros(c.cheque.cmc7);
    return r;
}

void TFormCadChequePrePagto::PanelCMC7Exit()
{
    // The old band is dropped before the new one is tried, so a refused line cannot leave the
    // previous cheque's band behind.
    m_cheque.cmc7.clear();
    if (!shared::AplicaBanda(m_conexao, EditCMC7->text(), true, m_cheque, bandasDaVenda(), kChequeJaNaVenda,
                             MessageKind::Information)) {
        // Cleared again because the call was handed `m_cheque` itself; `BitBtnOKClick` relies on
        // an empty band meaning "not accepted".
        m_cheque.cmc7.clear();
        EditCMC7->setText(shared::ApenasNumeros(EditCMC7->text()));
        BitBtnOK->setEnabled(false);
        EditCMC7->setFocus();
        return;
    }
    EditCMC7->setText(m_cheque.cmc7);
    // This runs for each accepted band, so an issue date or amount typed earlier is replaced by
    // the server's date and the full amount on offer.
    mostraData(EditEmissao, shared::DataHoraServidor(&m_conexao, u'D').date());
    mostraValor(EditValor, cValorDoCheque);
    DesenhaCheque();
}

void TFormCadChequePrePagto::TomaCliente(const TClienteCheque &c, bool fechaLista)
{
    m_cheque.idCliente = c.id;
    // Remembers which text stands for the id; comparing the edit with it later tells an untouched
    // name from one typed over.
    m_nomeTomado = c.nome;
    EditCliente->setText(c.nome);
    if (fechaLista)
        ListaClientes->hide();
}

void TFormCadChequePrePagto::BuscaCliente()
{
    // If the edit still shows the customer taken, the search uses the id, because other customers
    // may share the name.
    QString texto = EditCliente->text().trimmed();
    if (m_cheque.idCliente > 0 && texto == m_nomeTomado)
        texto = QString::number(m_cheque.idCliente);
    m_lista = BuscaClientesCheque(m_conexao, texto);
    // Rows without an id are removed before the widget is filled, otherwise its row numbers would
    // no longer match `m_lista`.
    std::erase_if(m_lista, [](const TClienteCheque &c) { return c.id == 0; });
    ListaClientes->clear();
    for (const auto &c : m_lista)
        ListaClientes->addItem(c.nome);
    ListaClientes->setVisible(!texto.isEmpty() && !m_lista.empty());
    // Three outcomes: a first row that corresponds to the text is taken at once; one that merely
    // contains it opens the choice in the list; anything else selects the text for retyping. The
    // list is made visible beforehand because a hidden widget cannot take the focus.
    if (!m_lista.empty() && ClienteCorresponde(m_lista.front(), texto)) {
        TomaCliente(m_lista.front());
        EditCMC7->setFocus();
    } else if (!m_lista.empty() && m_lista.front().nome.contains(texto, Qt::CaseInsensitive)) {
        ListaClientes->setCurrentRow(0);
        ListaClientes->setFocus();
    } else
        EditCliente->selectAll();
}

void TFormCadChequePrePagto::ClienteExit()
{
    ListaClientes->hide();
    const QString texto = EditCliente->text().trimmed();
    if (texto.isEmpty()) {
        m_cheque.idCliente = 0;
        m_nomeTomado.clear();
        return;
    }
    // An untouched name keeps its id; searching again could land on a namesake.
    if (m_cheque.idCliente > 0 && texto == m_nomeTomado)
        return;
    // The id goes before the search, so a name that is not found does not leave the former
    // customer on the cheque.
    m_cheque.idCliente = 0;
    // The first returned customer whose name begins with the text is taken, ignoring case: "mar"
    // accepts "Maria" but not "Ana Maria".
    for (const auto &c : ClientesComNome(m_conexao, texto))
        if (c.nome.startsWith(texto, Qt::CaseInsensitive)) {
            TomaCliente(c);
            return;
        }
    informa(QStringLiteral("Cliente não encontrado"));
    EditCliente->clear();
}

void TFormCadChequePrePagto::BitBtnOKClick()
{
    // Reads the edits once more, then checks in order; the first failure shows its message, takes
    // the focus to its field and leaves the dialog open.
    leCampos();
    const auto falta = [](const char *campo) {
        informa(QStringLiteral("Campo %1 deve ser preenchido.").arg(QString::fromUtf8(campo)));
    };
    if (m_cheque.idCliente <= 0) {
        falta("Cliente");
        EditCliente->setFocus();
        return;
    }
    if (m_cheque.cmc7.isEmpty()) {
        falta("Banda Magnética");
        EditCMC7->setFocus();
        return;
    }
    // The issuer's document is optional: without digits it passes, but once filled it must be
    // valid.
    const QString doc = shared::ApenasNumeros(m_cheque.cpfCnpj);
    if (!doc.isEmpty() && !shared::ValidaCnpjCpf(doc)) {
        informa(QStringLiteral("CPF inválido."));
        EditCPFCNPJ->setFocus();
        return;
    }
    if (!m_cheque.bomPara.isValid()) {
        falta("Bom Para");
        EditBomPara->setFocus();
        return;
    }
    accept();
}

void TFormCadChequePrePagto::LancaCheque(std::vector<TChequeAberto> &cheques) const
{
    TChequeAberto c;
    c.cheque = m_cheque;
    // The copy starts with zero ids and unconfirmed; the hub takes it out again if `confirmado` is
    // still false after the payment step.
    c.cheque.id = 0;
    c.cheque.idContaReceber = 0;
    c.sequencia = NumSeqCheque;
    c.documento = documento();
    c.confirmado = false;
    cheques.push_back(std::move(c));
}

// Returning true swallows the key, so neither the control nor the dialog sees it; this is how Esc
// in the list or the band avoids closing the dialog.
bool TFormCadChequePrePagto::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (objeto == EditCliente && enter) {
            BuscaCliente();
            return true;
        }
        if (objeto == EditCliente && tecla == Qt::Key_Down && ListaClientes->isVisible()) {
            ListaClientes->setFocus();
            return true;
        }
        if (objeto == ListaClientes) {
            const int i = ListaClientes->currentRow();
            if (enter && i >= 0 && i < int(m_lista.size())) {
                TomaCliente(m_lista[size_t(i)]);
                EditCMC7->setFocus();
                return true;
            }
            if (tecla == Qt::Key_Escape) {
                EditCliente->setFocus();
                return true;
            }
            // Delete is swallowed in the list; other keys, such as the arrows, go on to the list
            // itself.
            return tecla == Qt::Key_Delete;
        }
        if (enter && (objeto == BitBtnOK || objeto == BitBtnCancelar)) {
            // a focused button takes the Enter as a click
            auto *botao = static_cast<QPushButton *>(objeto);
            if (botao->isEnabled())
                botao->click();
            return true;
        }
        // Esc empties the band and moves on, and leaving the field runs its exit step like any
        // other move.
        if (objeto == EditCMC7 && tecla == Qt::Key_Escape) {
            EditCMC7->clear();
            focusNextChild();
            return true;
        }
        if (enter || (objeto == EditCMC7 && tecla == Qt::Key_Down)) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFormCadChequePrePagto::focoMudou(QWidget *antes, QWidget *agora)
{
    // Going to Cancel skips the field's check, so a wrong value cannot hold the user in the dialog
    // with a message.
    if (!m_saida.trata(this, antes, agora) || agora == BitBtnCancelar)
        return;
    m_saida.executa([&] { saiDe(antes); });
}

// The customer's edit and its list count as one field: moving between them is not an exit, which
// would hide the list and search by the unfinished text.
void TFormCadChequePrePagto::saiDe(QWidget *antes)
{
    if (antes == EditCMC7)
        PanelCMC7Exit();
    else if ((antes == EditCliente && ListaClientes != QApplication::focusWidget()) ||
             (antes == ListaClientes && EditCliente != QApplication::focusWidget()))
        ClienteExit(); // leaving the customer's edit or its list
    else if (antes == EditValor) {
        if (EditValor->text().trimmed().isEmpty())
            mostraValor(EditValor, Currency());
        // An amount above the ceiling is cut to it and the focus returns for confirmation: with
        // 100.00 still to pay, 120 becomes 100.00.
        if (leValor(EditValor) > cValorDoCheque) {
            mostraValor(EditValor, cValorDoCheque);
            EditValor->setFocus();
        }
        DesenhaCheque();
    } else if (antes == EditCPFCNPJ) {
        const QString doc = shared::ApenasNumeros(EditCPFCNPJ->text());
        if (!doc.isEmpty()) {
            // A wrong document returns before the redraw and keeps the user in the field; a valid
            // one is rewritten with its mask.
            if (!shared::ValidaCnpjCpf(doc)) {
                informa(QStringLiteral("CNPJ/CPF incorreto."));
                EditCPFCNPJ->setFocus();
                return;
            }
            EditCPFCNPJ->setText(shared::FormataCnpjCpf(doc));
        }
        DesenhaCheque();
    } else if (antes == EditBomPara) {
        const QDate bom = leData(EditBomPara);
        // The spin box's range turns a past date into 0 days and leaves the date as typed; a date
        // ten days ahead shows 10.
        if (bom.isValid())
            SpinEditDias->setValue(int(QDate::currentDate().daysTo(bom)));
        DesenhaCheque();
        if (!bom.isValid())
            SpinEditDias->setFocus(); // no date: the days give it
    } else if (antes == SpinEditDias) {
        // days left standing give the good-for date again, also after the date was emptied
        if (SpinEditDias->value() > 0)
            mostraData(EditBomPara, QDate::currentDate().addDays(SpinEditDias->value()));
        DesenhaCheque();
    } else if (antes == EditEmissao)
        DesenhaCheque();
}

} // namespace tavil::pos::fechamento

/*
 * Edits a list of origin documents typed by hand, keeping a grid, one set of fields and m_vinculos
 * in step. m_atual is an index into m_vinculos, not a grid row, and visiveis() translates between
 * the two because rows marked "D" stay in the list but not in the grid. Typing writes straight
 * into the current row and sets m_editando; Posta then checks that row before another is chosen or
 * added. Changes to the list end in MostraLinhas, which redraws the grid and passes on to
 * MostraAtual and AjustaCampos for the fields. m_preenchendo is raised while code fills the
 * widgets, so that their signals are not taken for user input.
 */
#include "backoffice/documents/purchase/returns/ui/painel_vinculos_manuais_compra.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::purchase_returns {

namespace {

// Builds a text field limited in length and, if asked, to digits: a size of 9 gives the pattern
// [0-9]{0,9}, which also accepts an empty field. The validator is a child of the field and is
// deleted with it. It filters typing; setText passes it by but is still cut at the maximum length.
QLineEdit *campo(QWidget *pai, const QString &nome, int tamanho, bool digitos)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaxLength(tamanho);
    if (digitos)
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(tamanho)), e));
    return e;
}

// Grid text for the one-letter TIPO. A new row has no TIPO yet, so its cell stays blank.
QString tipoTexto(const QString &tipo)
{
    if (tipo == QLatin1String("E"))
        return QStringLiteral("NFe/NFCe/SAT");
    if (tipo == QLatin1String("A"))
        return QStringLiteral("Nota modelo 1/1A");
    if (tipo == QLatin1String("C"))
        return QStringLiteral("Cupom Fiscal");
    return QString();
}

} // namespace

TPainelVinculosManuaisCompra::TPainelVinculosManuaisCompra(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsSemVinculo"));
    auto *layout = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(QStringLiteral("Tipo de documento"), this);
    grupo->setObjectName(QStringLiteral("rdgrpTipoDocumento"));
    auto *lg = new QHBoxLayout(grupo);
    rbChave = new QRadioButton(QStringLiteral("NFe/NFCe/SAT "), grupo);
    rbChave->setObjectName(QStringLiteral("rbChave"));
    rbModelo1 = new QRadioButton(QStringLiteral("Nota modelo 1/1A "), grupo);
    rbModelo1->setObjectName(QStringLiteral("rbModelo1"));
    rbCupom = new QRadioButton(QStringLiteral("Cupom Fiscal"), grupo);
    rbCupom->setObjectName(QStringLiteral("rbCupom"));
    btnTipoDocumentoAlterar = new QPushButton(QStringLiteral("Alterar"), grupo);
    btnTipoDocumentoAlterar->setObjectName(QStringLiteral("btnTipoDocumentoAlterar"));
    btnTipoDocumentoAlterar->setAutoDefault(false);
    for (QWidget *w : std::initializer_list<QWidget *>{rbChave, rbModelo1, rbCupom, btnTipoDocumentoAlterar})
        lg->addWidget(w);
    lg->addStretch();
    layout->addWidget(grupo);

    auto *form = new QFormLayout;
    // Keeps the label in the member passed by reference, so that AjustaCampos can hide a field
    // together with its label.
    const auto linha = [&](QLabel *&rotulo, const QString &texto, QWidget *w) {
        rotulo = new QLabel(texto, this);
        form->addRow(rotulo, w);
    };
    dbedtCHAVE = campo(this, QStringLiteral("dbedtCHAVE"), 44, true);
    linha(lblChave, QStringLiteral("Chave de Acesso:"), dbedtCHAVE);
    dbedtDT_EMISSAO = new QDateEdit(this);
    dbedtDT_EMISSAO->setObjectName(QStringLiteral("dbedtDT_EMISSAO"));
    dbedtDT_EMISSAO->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dbedtDT_EMISSAO->setCalendarPopup(true);
    // A QDateEdit cannot be empty, so the minimum date, 01/01/1900, stands for "no date" and is
    // displayed as this blank mask. MostraAtual and the dateChanged handler below both rely on
    // that convention.
    dbedtDT_EMISSAO->setSpecialValueText(QStringLiteral("  /  /    "));
    dbedtDT_EMISSAO->setMinimumDate(QDate(1900, 1, 1));
    linha(lblData, QStringLiteral("Data de emissão:"), dbedtDT_EMISSAO);
    dbedtSERIE = campo(this, QStringLiteral("dbedtSERIE"), 3, false);
    linha(lblSerie, QStringLiteral("Série:"), dbedtSERIE);
    dbedtMODELO = campo(this, QStringLiteral("dbedtMODELO"), 2, false);
    linha(lblModelo, QStringLiteral("Modelo:"), dbedtMODELO);
    dbedtNUMERO = campo(this, QStringLiteral("dbedtNUMERO"), 9, true);
    linha(lblNumero, QStringLiteral("Número:"), dbedtNUMERO);
    dbedtCAIXA = campo(this, QStringLiteral("dbedtCAIXA"), 3, true);
    linha(lblCaixa, QStringLiteral("Nº do ECF:"), dbedtCAIXA);
    dbedtCOO = campo(this, QStringLiteral("dbedtCOO"), 9, true);
    linha(lblCoo, QStringLiteral("COO:"), dbedtCOO);
    layout->addLayout(form);

    grdSemVinculo = new QTableWidget(0, 6, this);
    grdSemVinculo->setObjectName(QStringLiteral("grdSemVinculo"));
    grdSemVinculo->setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Chave"),
                                              QStringLiteral("Emissão"), QStringLiteral("Modelo"),
                                              QStringLiteral("Série"), QStringLiteral("Número")});
    grdSemVinculo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSemVinculo->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSemVinculo->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSemVinculo->verticalHeader()->hide();
    grdSemVinculo->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(grdSemVinculo, 1);

    auto *lb = new QHBoxLayout;
    btnSemVinculoIncluir = new QPushButton(QStringLiteral("Incluir"), this);
    btnSemVinculoIncluir->setObjectName(QStringLiteral("btnSemVinculoIncluir"));
    btnSemVinculoExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    btnSemVinculoExcluir->setObjectName(QStringLiteral("btnSemVinculoExcluir"));
    btnSemVinculoOK = new QPushButton(QStringLiteral("OK"), this);
    btnSemVinculoOK->setObjectName(QStringLiteral("btnSemVinculoOK"));
    for (QPushButton *b : {btnSemVinculoIncluir, btnSemVinculoExcluir, btnSemVinculoOK}) {
        // Keeps Enter in a field from pressing one of these buttons when the panel sits in a
        // dialog.
        b->setAutoDefault(false);
        lb->addWidget(b);
    }
    // The stretch goes in at position 2, leaving "Incluir" and "Excluir" on the left and "OK" on
    // the right.
    lb->insertStretch(2);
    layout->addLayout(lb);

    // clicked comes from the user and not from setChecked, so MostraAtual can set the buttons
    // without changing the row's type.
    for (QRadioButton *rb : {rbChave, rbModelo1, rbCupom})
        connect(rb, &QRadioButton::clicked, this, &TPainelVinculosManuaisCompra::rdgrpTipoDocumentoClick);
    connect(btnTipoDocumentoAlterar, &QPushButton::clicked, this,
            &TPainelVinculosManuaisCompra::btnTipoDocumentoAlterarClick);
    connect(btnSemVinculoIncluir, &QPushButton::clicked, this,
            &TPainelVinculosManuaisCompra::btnSemVinculoIncluirClick);
    connect(btnSemVinculoExcluir, &QPushButton::clicked, this,
            &TPainelVinculosManuaisCompra::btnSemVinculoExcluirClick);
    // What is typed goes into the current row.
    const auto edita = [this](auto fixa) {
        // Wraps a setter into a slot that does nothing without a current row or while the fields
        // are being filled. The second test matters for the date, as setDate emits dateChanged,
        // whereas setText does not emit textEdited.
        return [this, fixa] {
            if (m_preenchendo || m_atual < 0)
                return;
            fixa(m_vinculos[size_t(m_atual)]);
            m_editando = true;
        };
    };
    connect(dbedtCHAVE, &QLineEdit::textEdited, this, edita([this](auto &v) { v.CHAVE = dbedtCHAVE->text(); }));
    connect(dbedtSERIE, &QLineEdit::textEdited, this, edita([this](auto &v) { v.SERIE = dbedtSERIE->text(); }));
    connect(dbedtMODELO, &QLineEdit::textEdited, this, edita([this](auto &v) { v.MODELO = dbedtMODELO->text(); }));
    connect(dbedtNUMERO, &QLineEdit::textEdited, this, edita([this](auto &v) { v.NUMERO = dbedtNUMERO->text(); }));
    // A coupon has no columns of its own: the cash register is kept in SERIE and the COO in
    // NUMERO. Register 3 with COO 1234 is stored as SERIE "3" and NUMERO "1234".
    connect(dbedtCAIXA, &QLineEdit::textEdited, this, edita([this](auto &v) { v.SERIE = dbedtCAIXA->text(); }));
    connect(dbedtCOO, &QLineEdit::textEdited, this, edita([this](auto &v) { v.NUMERO = dbedtCOO->text(); }));
    // The minimum date goes back into the row as a null date, so the check sees it as missing.
    connect(dbedtDT_EMISSAO, &QDateEdit::dateChanged, this, edita([this](auto &v) {
                v.DT_EMISSAO = dbedtDT_EMISSAO->date() == dbedtDT_EMISSAO->minimumDate() ? QDate()
                                                                                      : dbedtDT_EMISSAO->date();
            }));
    // The signal also fires when just the column changes, hence the comparison of rows. The flag
    // keeps out the changes MostraLinhas makes while rebuilding the grid.
    connect(grdSemVinculo, &QTableWidget::currentCellChanged, this,
            [this](int linha, int, int anterior, int) {
                if (!m_preenchendo && linha != anterior)
                    LinhaEscolhida(linha);
            });
    MostraLinhas();
}

// Replaces the whole list. An edit under way is forgotten without a check, and the first row not
// marked "D" becomes current, or -1 if there is none.
void TPainelVinculosManuaisCompra::DefineVinculos(std::vector<TVinculoManualCompra> vinculos)
{
    m_vinculos = std::move(vinculos);
    m_editando = false;
    m_atual = visiveis().empty() ? -1 : visiveis().front();
    MostraLinhas();
}

std::vector<int> TPainelVinculosManuaisCompra::visiveis() const
{
    std::vector<int> r;
    for (int n = 0; n < int(m_vinculos.size()); ++n)
        if (m_vinculos[size_t(n)].STATUSGRAVACAO != QLatin1String("D"))
            r.push_back(n);
    return r;
}

// Reads the type from the radio buttons. With none checked it still answers tvChave, so callers
// that need to know whether a type was chosen must look at the row's TIPO as well.
TTipoVinculoManual TPainelVinculosManuaisCompra::tipo() const
{
    if (rbModelo1->isChecked())
        return sale_imports::tvModelo1;
    if (rbCupom->isChecked())
        return sale_imports::tvCupom;
    return sale_imports::tvChave;
}

// Rebuilds the grid from m_vinculos and selects the row that stands for m_atual, then refreshes
// the fields.
void TPainelVinculosManuaisCompra::MostraLinhas()
{
    m_preenchendo = true;
    const auto linhas = visiveis();
    grdSemVinculo->setRowCount(int(linhas.size()));
    int atual = -1;
    for (int r = 0; r < int(linhas.size()); ++r) {
        const auto &v = m_vinculos[size_t(linhas[size_t(r)])];
        const QStringList textos{tipoTexto(v.TIPO), v.CHAVE, v.DT_EMISSAO.toString(QStringLiteral("dd/MM/yyyy")),
                                 v.MODELO, v.SERIE, v.NUMERO};
        for (int c = 0; c < textos.size(); ++c)
            grdSemVinculo->setItem(r, c, new QTableWidgetItem(textos[c]));
        if (linhas[size_t(r)] == m_atual)
            atual = r;
    }
    if (atual >= 0)
        grdSemVinculo->selectRow(atual);
    // Lowered before MostraAtual, which raises and lowers the same flag itself; it is a plain bool
    // and does not count nested use.
    m_preenchendo = false;
    MostraAtual();
}

// Copies the current row into the fields, or empties them when there is none. Exclusivity is
// lifted while the radio buttons are unchecked, because an exclusive group does not let its
// checked button go.
void TPainelVinculosManuaisCompra::MostraAtual()
{
    m_preenchendo = true;
    const TVinculoManualCompra *v = m_atual >= 0 ? &m_vinculos[size_t(m_atual)] : nullptr;
    const QString t = v ? v->TIPO : QString();
    // A row's type comes from its TIPO; a new one waits for the user's choice.
    for (QRadioButton *rb : {rbChave, rbModelo1, rbCupom})
        rb->setAutoExclusive(false), rb->setChecked(false), rb->setAutoExclusive(true);
    if (t == QLatin1String("E"))
        rbChave->setChecked(true);
    else if (t == QLatin1String("A"))
        rbModelo1->setChecked(true);
    else if (t == QLatin1String("C"))
        rbCupom->setChecked(true);
    // Once a row has a type the radio buttons lock, and "Alterar" is the way to open them again.
    const bool escolhido = !t.isEmpty();
    for (QRadioButton *rb : {rbChave, rbModelo1, rbCupom})
        rb->setEnabled(v && !escolhido);
    btnTipoDocumentoAlterar->setEnabled(v && escolhido);
    btnSemVinculoExcluir->setEnabled(v != nullptr);
    dbedtCHAVE->setText(v ? v->CHAVE : QString());
    // SERIE and NUMERO go to one pair of fields or the other by type: a coupon fills dbedtCAIXA
    // and dbedtCOO and leaves this pair empty.
    dbedtSERIE->setText(v && t != QLatin1String("C") ? v->SERIE : QString());
    dbedtMODELO->setText(v ? v->MODELO : QString());
    dbedtNUMERO->setText(v && t != QLatin1String("C") ? v->NUMERO : QString());
    dbedtCAIXA->setText(v && t == QLatin1String("C") ? v->SERIE : QString());
    dbedtCOO->setText(v && t == QLatin1String("C") ? v->NUMERO : QString());
    dbedtDT_EMISSAO->setDate(v && v->DT_EMISSAO.isValid() ? v->DT_EMISSAO : dbedtDT_EMISSAO->minimumDate());
    m_preenchendo = false;
    // Has to come last, as it reads the radio buttons set above.
    AjustaCampos();
}

// Shows the fields of the chosen type and hides the rest. Without a row or without a TIPO all
// three groups are hidden, whatever tipo() answers.
void TPainelVinculosManuaisCompra::AjustaCampos()
{
    const bool linha = m_atual >= 0 && !m_vinculos[size_t(m_atual)].TIPO.isEmpty();
    const TTipoVinculoManual t = tipo();
    const bool chave = linha && t == sale_imports::tvChave;
    const bool modelo1 = linha && t == sale_imports::tvModelo1;
    const bool cupom = linha && t == sale_imports::tvCupom;
    for (QWidget *w : std::initializer_list<QWidget *>{lblChave, dbedtCHAVE})
        w->setVisible(chave);
    for (QWidget *w : std::initializer_list<QWidget *>{lblData, dbedtDT_EMISSAO, lblSerie, dbedtSERIE, lblModelo,
                                                       dbedtMODELO, lblNumero, dbedtNUMERO})
        w->setVisible(modelo1);
    for (QWidget *w : std::initializer_list<QWidget *>{lblCaixa, dbedtCAIXA, lblCoo, dbedtCOO})
        w->setVisible(cupom);
}

// Gives the current row the type just clicked and clears what that type does not use. The grid
// keeps its old text until the next MostraLinhas.
void TPainelVinculosManuaisCompra::rdgrpTipoDocumentoClick()
{
    if (m_atual < 0)
        return;
    auto &v = m_vinculos[size_t(m_atual)];
    const TTipoVinculoManual t = tipo();
    // Only the chosen type's fields are kept.
    v.TIPO = t == sale_imports::tvChave ? QStringLiteral("E")
             : t == sale_imports::tvModelo1 ? QStringLiteral("A")
                                            : QStringLiteral("C");
    if (t != sale_imports::tvChave)
        v.CHAVE.clear();
    if (t == sale_imports::tvChave) {
        v.SERIE.clear();
        v.NUMERO.clear();
        v.MODELO.clear();
        v.DT_EMISSAO = QDate();
    }
    // "2D" is the model by which LeVinculosManuaisCompra recognises a coupon when the row is read
    // back.
    if (t == sale_imports::tvCupom) {
        v.DT_EMISSAO = QDate();
        v.MODELO = QStringLiteral("2D");
    }
    // A "2D" left over from a coupon would make the invoice read back as one.
    if (t == sale_imports::tvModelo1 && v.MODELO == QLatin1String("2D"))
        v.MODELO.clear();
    m_editando = true;
    // Comes before the focus is set, since it makes the fields of the new type visible.
    MostraAtual();
    QWidget *foco = t == sale_imports::tvChave     ? static_cast<QWidget *>(dbedtCHAVE)
                    : t == sale_imports::tvModelo1 ? static_cast<QWidget *>(dbedtDT_EMISSAO)
                                                   : static_cast<QWidget *>(dbedtCAIXA);
    foco->setFocus();
}

// Unlocks the choice without touching the row; its data changes when a type is clicked. The next
// MostraAtual locks the buttons again.
void TPainelVinculosManuaisCompra::btnTipoDocumentoAlterarClick()
{
    for (QRadioButton *rb : {rbChave, rbModelo1, rbCupom})
        rb->setEnabled(m_atual >= 0);
    btnTipoDocumentoAlterar->setEnabled(false);
}

// Checks the row in edit and ends in one of three ways: dropped, refused or kept. Dropping counts
// as success, so callers must expect m_atual to be -1 and the list to be shorter after true.
bool TPainelVinculosManuaisCompra::Posta()
{
    // With nothing in edit there is nothing to check, so a loaded row that was not touched passes
    // as it is.
    if (!m_editando || m_atual < 0)
        return true;
    auto &v = m_vinculos[size_t(m_atual)];
    // The check trims and fills in its argument, so it works on a copy; a refused row stays just
    // as it was typed.
    TVinculoManualCompra conferido = v;
    const TConferenciaVinculo r = ConfereVinculoManualCompra(conferido, tipo(), !v.TIPO.isEmpty());
    if (r.descartar) {
        // A new row can simply go. A loaded one stays in the list marked "D", so that Vinculos()
        // still tells of its removal. After the erase v no longer refers to this row and must not
        // be used.
        if (v.STATUSGRAVACAO == QLatin1String("I"))
            m_vinculos.erase(m_vinculos.begin() + m_atual);
        else
            v.STATUSGRAVACAO = QStringLiteral("D");
        m_atual = -1;
        m_editando = false;
        MostraLinhas();
        return true;
    }
    // m_editando stays true on refusal, so the row is checked again at the next attempt.
    if (!r.mensagem.isEmpty()) {
        shared::MostraMensagem(r.mensagem,
                               r.warning ? platform::MessageKind::Warning : platform::MessageKind::Information);
        return false;
    }
    v = conferido;
    m_editando = false;
    MostraLinhas();
    return true;
}

// Drops a new row still in edit, which has been in the list since "Incluir". A new row that Posta
// already accepted has m_editando false and stays, though its status is still "I".
void TPainelVinculosManuaisCompra::CancelaEdicao()
{
    if (m_editando && m_atual >= 0 && m_vinculos[size_t(m_atual)].STATUSGRAVACAO == QLatin1String("I"))
        m_vinculos.erase(m_vinculos.begin() + m_atual);
    m_atual = -1;
    m_editando = false;
    MostraLinhas();
}

// Moves to another grid row after posting the one in edit. The grid row is turned into an index
// first, because Posta may rebuild the grid and change what the row number means.
void TPainelVinculosManuaisCompra::LinhaEscolhida(int linha)
{
    const auto linhas = visiveis();
    int escolhida = linha >= 0 && linha < int(linhas.size()) ? linhas[size_t(linha)] : -1;
    const int anterior = m_atual;
    // The size tells an erased row from one marked "D". With entry 1 erased and entry 3 chosen,
    // the target becomes 2; if entry 1 was just marked, 3 still holds.
    const size_t antes = m_vinculos.size();
    if (!Posta()) {
        // The user has already moved the selection, so redrawing brings it back to the refused
        // row.
        m_atual = anterior;
        MostraLinhas();
        return;
    }
    // A new row dropped by the check moves the rows after it up.
    if (m_vinculos.size() < antes && escolhida > anterior)
        --escolhida;
    m_atual = escolhida;
    MostraLinhas();
}

// Appends an empty row and makes it current, but not while the row in edit is refused.
void TPainelVinculosManuaisCompra::btnSemVinculoIncluirClick()
{
    if (!Posta())
        return;
    TVinculoManualCompra v;
    v.STATUSGRAVACAO = QStringLiteral("I");
    m_vinculos.push_back(v);
    m_atual = int(m_vinculos.size()) - 1;
    // Set at once, so that Posta checks the new row even if nothing is typed in it.
    m_editando = true;
    MostraLinhas();
    rbChave->setFocus();
}

// Removes the current row without checking it, so a half-typed row can be taken out too.
void TPainelVinculosManuaisCompra::btnSemVinculoExcluirClick()
{
    if (m_atual < 0)
        return;
    auto &v = m_vinculos[size_t(m_atual)];
    if (v.STATUSGRAVACAO == QLatin1String("I"))
        m_vinculos.erase(m_vinculos.begin() + m_atual);
    else
        v.STATUSGRAVACAO = QStringLiteral("D");
    m_editando = false;
    const auto linhas = visiveis();
    // The last row still shown becomes current, or none when the list looks empty.
    m_atual = linhas.empty() ? -1 : linhas.back();
    MostraLinhas();
}

} // namespace tavil::backoffice::purchase_returns

// Page "Cotações" of the settings window.
#include "pos/settings/ui/settings_quotations_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

#include "pos/settings/quotations.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

namespace {

// Lets the user switch the quotations on, have them asked at the opening, and maintain the list of
// currencies. The two check boxes follow the usual path of a settings page, read in Carrega and
// written in Grava, while the currencies go to the database as soon as a button is pressed.
// AbreCotacoes fills m_cotacoes and the grid together, row for row, and atual() relies on that
// match to find the selected record. idCot carries the record under edit from
// btnAlterarCotacaoClick to btnIncluirCotacaoClick, which does the saving for new and changed
// quotations alike.
const QString kExibir = QStringLiteral("EXIBIR_COTACOES");
const QString kSolicitar = QStringLiteral("SOLICITAR_COTACOES");

void atencao(const QString &texto)
{
    shared::CaixaMensagem(texto, QStringLiteral("Atenção"), platform::MbOk | platform::MbIconInformation);
}

// The symbol is kept in upper case as typed.
class TMaiusculas : public QValidator
{
public:
    using QValidator::QValidator;
    // Accepts whatever is typed and rewrites it in place, so "usd" becomes "USD" in the edit
    // itself. The length is limited by the edit's setMaxLength, not here.
    State validate(QString &texto, int &) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

} // namespace

TPaginaCotacoes::TPaginaCotacoes(const TContextoPagina &contexto, QWidget *parent)
    : TPaginaConfiguracao(contexto, paginas::Cotacao, parent)
{
    auto *grade = new QGridLayout(this);
    chkExibirCotacoes = Nomeado(new QCheckBox(QStringLiteral("Exibir Cotações")), "chkExibirCotacoes");
    chkSolicitarCotacoes =
        Nomeado(new QCheckBox(QStringLiteral("Solicitar cotações na abertura do caixa")), "chkSolicitarCotacoes");
    grade->addWidget(chkExibirCotacoes, 0, 0, 1, 4);
    grade->addWidget(chkSolicitarCotacoes, 1, 0, 1, 4);

    auto *lbDescricao = new QLabel(QStringLiteral("Descrição"));
    auto *lbSigla = new QLabel(QStringLiteral("Sigla"));
    auto *lbOperacao = new QLabel(QStringLiteral("Operação"));
    grade->addWidget(lbDescricao, 2, 0);
    grade->addWidget(lbSigla, 2, 1);
    grade->addWidget(lbOperacao, 2, 2);
    edtDescricaoCotacao = Nomeado(new QLineEdit, "edtDescricaoCotacao");
    edtDescricaoCotacao->setMaxLength(15);
    edtSiglaCotacao = Nomeado(new QLineEdit, "edtSiglaCotacao");
    edtSiglaCotacao->setMaxLength(9);
    edtSiglaCotacao->setValidator(new TMaiusculas(edtSiglaCotacao));
    cbOperacaoCotacao = Nomeado(new QComboBox, "cbOperacaoCotacao");
    cbOperacaoCotacao->addItems({QStringLiteral("*"), QStringLiteral("/")});
    // Adding items to an empty combo box selects the first one. Going back to -1 leaves the
    // operation open, which btnIncluirCotacaoClick needs to notice that none was chosen.
    cbOperacaoCotacao->setCurrentIndex(-1);
    grade->addWidget(edtDescricaoCotacao, 3, 0);
    grade->addWidget(edtSiglaCotacao, 3, 1);
    grade->addWidget(cbOperacaoCotacao, 3, 2);
    auto *incluir = Nomeado(new QPushButton(QStringLiteral("Incluir Cotação")), "btnIncluirCotacao");
    auto *alterar = Nomeado(new QPushButton(QStringLiteral("Alterar Cotação")), "btnAlterarCotacao");
    auto *excluir = Nomeado(new QPushButton(QStringLiteral("Excluir Cotação")), "btnExcluirCotacao");
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {incluir, alterar, excluir}) {
        // Keeps Enter in one of the edits from pressing a button when the page sits in a dialog.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    grade->addLayout(botoes, 4, 0, 1, 4);
    dbgCotacoes = CriaGrade("dbgCotacoes", {QStringLiteral("Descrição"), QStringLiteral("Sigla"),
                                            QStringLiteral("Operação")});
    dbgCotacoes->setColumnWidth(0, 220);
    grade->addWidget(dbgCotacoes, 5, 0, 1, 4);
    grade->setColumnStretch(3, 1);
    grade->setRowStretch(5, 1);

    // The note over the page, closed with its "x".
    pnlInfoCotacao = Nomeado(new QFrame(this), "pnlInfoCotacao");
    pnlInfoCotacao->setFrameShape(QFrame::Box);
    pnlInfoCotacao->setStyleSheet(QStringLiteral("QFrame#pnlInfoCotacao { background: #FFFFE1; }"));
    auto *li = new QGridLayout(pnlInfoCotacao);
    li->addWidget(new QLabel(QStringLiteral("Marcando esta opção, na abertura do caixa,\n"
                                            "serão solicitadas as cotações do dia.\n"
                                            "Ou se preferir, pressione a combinação das\n"
                                            "teclas ALT + C.")),
                  0, 0);
    auto *fechar = Nomeado(new QPushButton(QStringLiteral("x")), "btnFecharInfoCotacao");
    fechar->setFlat(true);
    fechar->setFixedSize(20, 20);
    li->addWidget(fechar, 0, 1, Qt::AlignTop);
    // The panel is a child of the page but in no layout, so it is placed by hand at (370, 30) and
    // sized to its text. Created after the other controls, it is drawn over them.
    pnlInfoCotacao->move(70 + 300, 90 - 60);
    pnlInfoCotacao->adjustSize();
    connect(fechar, &QPushButton::clicked, pnlInfoCotacao, &QWidget::hide);

    // Everything that makes sense only while the quotations are shown. A new control of that kind
    // must be added here, or aplicaExibir will leave it enabled.
    m_dependentes = {chkSolicitarCotacoes, lbDescricao, lbSigla, lbOperacao, edtDescricaoCotacao, edtSiglaCotacao,
                     cbOperacaoCotacao, dbgCotacoes, incluir, alterar, excluir, pnlInfoCotacao};
    connect(chkExibirCotacoes, &QCheckBox::toggled, this, [this] { aplicaExibir(); });
    connect(incluir, &QPushButton::clicked, this, [this] { btnIncluirCotacaoClick(); });
    connect(alterar, &QPushButton::clicked, this, [this] { btnAlterarCotacaoClick(); });
    connect(excluir, &QPushButton::clicked, this, [this] { btnExcluirCotacaoClick(); });
}

// Ends with an explicit aplicaExibir because toggled fires only on a change: a box that starts
// unchecked and is loaded as off sends no signal, and the dependent controls would stay enabled.
// The call also clears a stored kSolicitar that was loaded while kExibir is off.
void TPaginaCotacoes::Carrega(const TValoresConfiguracao &v)
{
    chkExibirCotacoes->setChecked(v.ligado(kExibir));
    chkSolicitarCotacoes->setChecked(v.ligado(kSolicitar));
    AbreCotacoes();
    aplicaExibir();
}

void TPaginaCotacoes::Grava(TValoresConfiguracao &v)
{
    v.liga(kExibir, chkExibirCotacoes->isChecked());
    // The request at the opening is stored as on only together with the display, the same rule
    // aplicaExibir applies on screen.
    v.liga(kSolicitar, chkSolicitarCotacoes->isChecked() && chkExibirCotacoes->isChecked());
}

void TPaginaCotacoes::aplicaExibir()
{
    const bool exibir = chkExibirCotacoes->isChecked();
    if (!exibir)
        chkSolicitarCotacoes->setChecked(false);
    for (QWidget *w : m_dependentes)
        w->setEnabled(exibir);
}

// Reads the list again and selects `linha`, brought into range: the default -1 gives the first
// row, and row 3 of a list that now has 3 records gives row 2. If the query fails, both the list
// and the grid end up empty.
void TPaginaCotacoes::AbreCotacoes(int linha)
{
    try {
        m_cotacoes = CotacoesAtivas(m_contexto.conexao);
    } catch (const std::exception &e) {
        m_cotacoes.clear();
        shared::TExcecoes::ManipulaExcecoes(dbgCotacoes->objectName(), e);
    }
    dbgCotacoes->setRowCount(0);
    for (int i = 0; i < int(m_cotacoes.size()); ++i)
        MostraLinhaGrade(dbgCotacoes, i, {m_cotacoes[i].descricao, m_cotacoes[i].sigla, m_cotacoes[i].operacao});
    // With an empty list the upper bound would be -1, below the lower one, which std::clamp does
    // not allow.
    if (!m_cotacoes.empty())
        dbgCotacoes->setCurrentCell(std::clamp(linha, 0, int(m_cotacoes.size()) - 1), 0);
}

// Null when no row is selected. The pointer goes into m_cotacoes, so it must not be used after
// AbreCotacoes has filled the vector again.
const TCotacao *TPaginaCotacoes::atual() const
{
    const int linha = dbgCotacoes->currentRow();
    return linha >= 0 && linha < int(m_cotacoes.size()) ? &m_cotacoes[linha] : nullptr;
}

// Saves the three fields under idCot: 0 adds a quotation, another code changes the one loaded by
// btnAlterarCotacaoClick. The first field missing gets a message and the focus, and nothing is
// written.
void TPaginaCotacoes::btnIncluirCotacaoClick()
{
    TCotacaoEdicao c{idCot, edtDescricaoCotacao->text().trimmed(), edtSiglaCotacao->text().trimmed().toUpper(),
                     cbOperacaoCotacao->currentText()};
    if (c.descricao.isEmpty()) {
        atencao(QStringLiteral("Favor informe uma descrição para a cotação."));
        edtDescricaoCotacao->setFocus();
        return;
    }
    if (c.sigla.isEmpty()) {
        atencao(QStringLiteral("Favor informe uma sigla para a cotação."));
        edtSiglaCotacao->setFocus();
        return;
    }
    if (cbOperacaoCotacao->currentIndex() < 0) {
        shared::MostraMensagem(QStringLiteral("Favor informe a Operação."), platform::MessageKind::Information);
        cbOperacaoCotacao->setFocus();
        return;
    }
    try {
        const QString recusa = GravaCotacaoConfiguracao(m_contexto.conexao, c);
        // A non-empty text is the reason for a refusal. The fields and idCot stay as they are, so
        // the user can correct the entry and press the button again.
        if (!recusa.isEmpty()) {
            atencao(recusa);
            edtDescricaoCotacao->setFocus();
            return;
        }
    } catch (const std::exception &e) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), e);
        return;
    }
    // Back to adding. Without this the next entry would be saved under the code just edited.
    idCot = 0;
    edtDescricaoCotacao->clear();
    edtSiglaCotacao->clear();
    cbOperacaoCotacao->setCurrentIndex(-1);
    AbreCotacoes();
}

// Writes nothing: it copies the selected record to the fields and remembers its code for
// btnIncluirCotacaoClick.
void TPaginaCotacoes::btnAlterarCotacaoClick()
{
    const TCotacao *c = atual();
    if (!c) {
        atencao(QStringLiteral("Nenhum registro selecionado."));
        return;
    }
    idCot = c->codigo;
    edtDescricaoCotacao->setText(c->descricao);
    edtSiglaCotacao->setText(c->sigla);
    // An operation that is not in the list gives -1, and the user has to choose one before saving.
    cbOperacaoCotacao->setCurrentIndex(cbOperacaoCotacao->findText(c->operacao));
    edtDescricaoCotacao->setFocus();
}

void TPaginaCotacoes::btnExcluirCotacaoClick()
{
    const TCotacao *c = atual();
    if (!c) {
        atencao(QStringLiteral("Nenhum registro selecionado."));
        return;
    }
    if (shared::CaixaMensagem(QStringLiteral("Deseja realmente excluir o registro selecionado?"),
                              QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) !=
        platform::AnswerYes)
        return;
    // Kept before the reload, which empties the grid and loses the selection. The record that
    // moves up into this row is selected afterwards, or the new last one if the last was removed.
    const int linha = dbgCotacoes->currentRow();
    try {
        ExcluiCotacao(m_contexto.conexao, c->codigo);
    } catch (const std::exception &e) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), e);
    }
    AbreCotacoes(linha);
}

} // namespace tavil::pos

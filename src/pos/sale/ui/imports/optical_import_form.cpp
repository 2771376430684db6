/*
 * Lists prescriptions by number or date range and passes the id of the confirmed one to `importa`.
 * Each search refills m_receitas and the grid in the same order, so the current row is the index
 * of the prescription. The ids received as already imported go with every query. The constructor
 * adds two date fields to the base search window and runs the first search itself.
 */
#include "pos/sale/ui/imports/optical_import_form.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>

#include "platform/core/message_hook.h"
#include "pos/sale/ui/imports/import_grid.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos {

TFormImportaOtica::TFormImportaOtica(platform::db::Connection &conexao, QList<int> jaImportadas, QDate hoje,
                                     QWidget *parent)
    : TFormPesquisaImportacao({QStringLiteral("FormImportaOtica"), QStringLiteral("Receitas"),
                               QStringLiteral("Nº receita"), QStringLiteral("Resultado - receitas em aberto:"),
                               QStringLiteral("dbgReceitas"),
                               QStringLiteral("- F2 para efetuar uma nova pesquisa\n- Enter para importar o "
                                              "documento selecionado"),
                               QStringLiteral("Nenhuma receita encontrada na pesquisa."),
                               {QStringLiteral("Número"), QStringLiteral("Data"), QStringLiteral("Cliente")},
                               {70, 80, 270},
                               QSize(640, 380)},
                              parent),
      m_conexao(conexao), m_jaImportadas(std::move(jaImportadas))
{
    dbgReceitas = grade();
    // The pattern also matches empty text, so the field can be cleared; anything but digits is
    // refused while typing.
    edtNumero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtNumero));
    RotuloImportacao(this, QStringLiteral("Data Inicial:"), 12, 160);
    // The range starts as the whole month of `hoje`: for 15/02/2024 it runs from 01/02/2024 to
    // 29/02/2024, daysInMonth() taking care of leap years.
    dtpInicial = new QDateEdit(QDate(hoje.year(), hoje.month(), 1), this);
    dtpInicial->setObjectName(QStringLiteral("dtpInicial"));
    dtpInicial->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpInicial->setGeometry(12, 178, 170, 24);
    RotuloImportacao(this, QStringLiteral("Data Final:"), 12, 208);
    dtpFinal = new QDateEdit(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()), this);
    dtpFinal->setObjectName(QStringLiteral("dtpFinal"));
    dtpFinal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpFinal->setGeometry(12, 226, 170, 24);
    // Connected after the field has its first value, so construction does not trigger it. Only the
    // final date searches by itself; a new start date counts from the next search on.
    connect(dtpFinal, &QDateEdit::dateChanged, this, [this] { Pesquisa(); });
    // This has to come last: the search reads both date fields and writes to dbgReceitas, which
    // must be set by then.
    Pesquisa();
}

bool TFormImportaOtica::Pesquisa()
{
    {
        const shared::TAguardeEnquanto aguarde(QStringLiteral("Pesquisando receitas"));
        // The final date goes in as the field shows it, and the number is passed as typed, empty
        // included.
        m_receitas = PesquisaReceitas(m_conexao, edtNumero->text(), dtpInicial->date(), dtpFinal->date(),
                                      m_jaImportadas);
    }
    dbgReceitas->setRowCount(int(m_receitas.size()));
    for (int i = 0; i < int(m_receitas.size()); ++i) {
        const TReceitaEncontrada &r = m_receitas[std::size_t(i)];
        CelulaImportacao(dbgReceitas, i, 0, r.numReceita, Qt::AlignRight);
        CelulaImportacao(dbgReceitas, i, 1, r.data.toString(QStringLiteral("dd/MM/yyyy")), Qt::AlignHCenter);
        CelulaImportacao(dbgReceitas, i, 2, r.cliente);
    }
    // An empty result leaves no row to make current, and btnOkClick then answers with its message.
    if (!m_receitas.empty())
        dbgReceitas->setCurrentCell(0, 0);
    return !m_receitas.empty();
}

void TFormImportaOtica::btnOkClick()
{
    const int linha = dbgReceitas->currentRow();
    if (m_receitas.empty() || linha < 0 || linha >= int(m_receitas.size())) {
        shared::MostraMensagem(QStringLiteral("Nenhum documento selecionado para importação."),
                               platform::MessageKind::Information);
        return;
    }
    // A copy, so the id handed to the hook does not depend on m_receitas once the window has
    // closed.
    const TReceitaEncontrada r = m_receitas[std::size_t(linha)];
    if (shared::CaixaMensagem(QStringLiteral("Deseja importar a receita nº ") + r.numReceita +
                                  QStringLiteral(" para finalizar a venda?"),
                              QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) !=
        platform::AnswerYes)
        return;
    // Any answer but yes returned above with the window still open, so another prescription can be
    // picked.
    accept();
    if (importa)
        importa(r.idReceita);
}

} // namespace tavil::pos

/*
 * Lists the certificates of the machine's PKCS#11 token in a grid and returns the serial number of
 * the chosen row. The dialog's constructor calls the certificate source and fills the grid, so a
 * listing error is already known through Erro() before exec runs. The two Seleciona functions wrap
 * the dialog: one lists the certificates unfiltered and stops at a listing error, the other keeps
 * those with a CNPJ and opens the grid even after an error.
 */
#include "fiscal/certificates/ui/form_selecionar_certificado.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/core/program_folder.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/messages/messages.h"

namespace tavil::fiscal {

namespace {

// Titles, widths and the texts built in the constructor share one column order. The serial must
// stay in column 0, where NumeroSerieEscolhido reads it.
const char *const kTitulos[] = {"Num.Série", "Razão Social", "CNPJ", "Validade", "Certificadora"};
const int kLarguras[] = {220, 250, 120, 80, 150};

// Punctuates a 14-character CNPJ: 12345678000199 becomes 12.345.678/0001-99. Text of another
// length, such as an empty one, is returned as it is.
QString cnpjFormatado(const QString &d)
{
    if (d.size() != 14)
        return d;
    return QStringLiteral("%1.%2.%3/%4-%5")
        .arg(d.left(2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

} // namespace

QString ModuloPKCS11DaMaquina()
{
    platform::IniFile ini(QDir(platform::programFolder()).filePath(QStringLiteral("tavil.ini")));
    return ini.ReadString(QStringLiteral("FISCAL"), QStringLiteral("PKCS11_MODULO")).trimmed();
}

QList<platform::CertificadoNoToken> CertificadosDaMaquina()
{
    return platform::CertificadosDoToken(ModuloPKCS11DaMaquina());
}

TfrmSelecionarCertificado::TfrmSelecionarCertificado(FonteCertificados fonte, bool somenteComCNPJ,
                                                     QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelecionarCertificado"));
    setWindowTitle(QStringLiteral("Selecionar Certificado"));
    auto *raiz = new QVBoxLayout(this);
    // Starts with one row, which stays empty when nothing is listed.
    StringGrid1 = new QTableWidget(1, 5, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    QStringList titulos;
    for (const char *t : kTitulos)
        titulos << QString::fromUtf8(t);
    StringGrid1->setHorizontalHeaderLabels(titulos);
    for (int i = 0; i < 5; ++i)
        StringGrid1->setColumnWidth(i, kLarguras[i]);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->verticalHeader()->hide();
    raiz->addWidget(StringGrid1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancel);
    raiz->addLayout(botoes);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    resize(860, 360);

    QList<platform::CertificadoNoToken> certificados;
    // An empty source lists nothing and is no error. ErroToken is kept as text for the caller to
    // show; other exceptions leave the constructor.
    try {
        if (fonte)
            certificados = fonte();
    } catch (const platform::ErroToken &e) {
        m_erro = e.mensagem();
    }
    int linha = 0;
    for (const platform::CertificadoNoToken &c : certificados) {
        if (somenteComCNPJ && c.cnpj.isEmpty())
            continue;
        // The first certificate uses the row already there; the grid grows from the second on.
        // linha advances for listed certificates alone, so skipped ones leave no gap.
        if (linha >= StringGrid1->rowCount())
            StringGrid1->setRowCount(linha + 1);
        const QStringList textos = {c.numeroSerie, c.titular, cnpjFormatado(c.cnpj),
                                    c.validade.toString(QStringLiteral("dd/MM/yyyy")), c.certificadora};
        for (int i = 0; i < textos.size(); ++i)
            StringGrid1->setItem(linha, i, new QTableWidgetItem(textos[i]));
        ++linha;
    }
    // Selects the first row, so OK pressed at once returns the first certificate.
    StringGrid1->setCurrentCell(0, 0);
}

QString TfrmSelecionarCertificado::NumeroSerieEscolhido() const
{
    const int linha = StringGrid1->currentRow();
    // The empty row has no item, so a double click or OK there accepts the dialog with an empty
    // serial; the Seleciona functions treat that as no choice.
    const QTableWidgetItem *item = linha >= 0 ? StringGrid1->item(linha, 0) : nullptr;
    return item ? item->text().trimmed() : QString();
}

std::optional<QString> SelecionaCertificadoToken(QWidget *parent, FonteCertificados fonte,
                                                 const QString &titulo, const QString &texto)
{
    TfrmSelecionarCertificado dialogo(std::move(fonte), false, parent);
    if (!titulo.isEmpty())
        dialogo.setWindowTitle(titulo);
    if (!texto.isEmpty()) {
        auto *rotulo = new QLabel(texto, &dialogo);
        rotulo->setObjectName(QStringLiteral("lblInstrucao"));
        // The dialog's layout is the QVBoxLayout made in its constructor, so the cast holds; index
        // 0 puts the text above the grid.
        static_cast<QBoxLayout *>(dialogo.layout())->insertWidget(0, rotulo);
    }
    const QString cancelada = QStringLiteral("Seleção de certificado cancelada.");
    // A listing error ends here without opening the dialog, with the reason and the cancellation
    // in one message.
    if (!dialogo.Erro().isEmpty()) {
        shared::MostraMensagem(dialogo.Erro() + QStringLiteral("\r") + cancelada,
                               shared::MessageKind::Warning);
        return std::nullopt;
    }
    if (dialogo.exec() != QDialog::Accepted || dialogo.NumeroSerieEscolhido().isEmpty()) {
        shared::MostraMensagem(cancelada, shared::MessageKind::Information);
        return std::nullopt;
    }
    return dialogo.NumeroSerieEscolhido();
}

std::optional<QString> SelecionaCertificadoTavil(QWidget *parent, FonteCertificados fonte)
{
    TfrmSelecionarCertificado dialogo(std::move(fonte), true, parent);
    // Unlike SelecionaCertificadoToken, this goes on to open the dialog after the warning, and a
    // cancelled choice returns without a message.
    if (!dialogo.Erro().isEmpty())
        shared::MostraMensagem(dialogo.Erro(), shared::MessageKind::Warning);
    if (dialogo.exec() != QDialog::Accepted || dialogo.NumeroSerieEscolhido().isEmpty())
        return std::nullopt;
    return dialogo.NumeroSerieEscolhido();
}

} // namespace tavil::fiscal

/*
 * Shows the identification data as three groups of read-only fields in a dialog with a close
 * button. The constructor builds everything once from the given struct, and Valor reads the
 * displayed text back by field name.
 */
#include "pos/documents/paf/ui/frm_identificacao.h"

#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavil::pos {

namespace {

// A value without any digit is returned as typed, only trimmed, so an empty one stays empty and
// campo can replace it with the "not given" text.
QString documento(const QString &valor)
{
    const QString digitos = shared::ApenasNumeros(valor);
    return digitos.isEmpty() ? valor.trimmed() : shared::MascaraCnpjCpf(digitos);
}

// A short-lived helper for the constructor. It owns nothing: the widgets belong to the dialog's
// object tree, so they outlive this object and are destroyed with the dialog.
class Grupo
{
public:
    Grupo(QWidget *dono, QVBoxLayout *layout, const QString &titulo) : m_dono(dono)
    {
        auto *caixa = new QGroupBox(titulo, dono);
        m_campos = new QFormLayout(caixa);
        layout->addWidget(caixa);
    }
    void campo(const QString &rotulo, const char *nome, const QString &valor)
    {
        // Blank values show the kNaoInformado text, so a field never looks empty on screen.
        auto *e = new QLineEdit(valor.trimmed().isEmpty() ? kNaoInformado : valor.trimmed(), m_dono);
        // Valor finds the field by this name, so each name must be unique within the dialog.
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        // Puts the view at the start of a long value; otherwise the field could show only its end.
        e->setCursorPosition(0);
        e->setMinimumWidth(360);
        m_campos->addRow(rotulo, e);
    }

private:
    QWidget *m_dono;
    QFormLayout *m_campos;
};

} // namespace

TfrmIdentificacao::TfrmIdentificacao(const TIdentificacaoPAF &id, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIdentificacao"));
    setWindowTitle(QStringLiteral("Identificação do PAF-NFCe"));
    auto *layout = new QVBoxLayout(this);

    Grupo desenvolvedor(this, layout, QStringLiteral("Empresa desenvolvedora"));
    desenvolvedor.campo(QStringLiteral("Razão social"), "edtDesenvolvedorNome", id.Desenvolvedor.Nome);
    desenvolvedor.campo(QStringLiteral("CNPJ"), "edtDesenvolvedorCNPJ", documento(id.Desenvolvedor.CNPJ));
    desenvolvedor.campo(QStringLiteral("Inscrição estadual"), "edtDesenvolvedorIE", id.Desenvolvedor.IE);
    desenvolvedor.campo(QStringLiteral("Inscrição municipal"), "edtDesenvolvedorIM", id.Desenvolvedor.IM);

    Grupo programa(this, layout, QStringLiteral("PAF-NFC-e"));
    programa.campo(QStringLiteral("Nome comercial"), "edtNomeComercial", id.NomeComercial);
    programa.campo(QStringLiteral("Versão"), "edtVersao", id.Versao);
    programa.campo(QStringLiteral("Executável principal"), "edtExecutavel", id.Executavel);
    programa.campo(QStringLiteral("Versão do arquivo"), "edtVersaoArquivo", id.VersaoArquivo);

    Grupo contribuinte(this, layout, QStringLiteral("Contribuinte usuário"));
    contribuinte.campo(QStringLiteral("Razão social"), "edtRazaoSocial", id.RazaoSocial);
    contribuinte.campo(QStringLiteral("Nome fantasia"), "edtNomeFantasia", id.NomeFantasia);
    contribuinte.campo(QStringLiteral("CNPJ"), "edtCNPJ", documento(id.CNPJ));
    contribuinte.campo(QStringLiteral("Inscrição estadual"), "edtIE", id.IE);
    contribuinte.campo(QStringLiteral("Inscrição municipal"), "edtIM", id.IM);

    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    // Enter then closes the dialog, as the button is its default.
    btnFechar->setDefault(true);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);
}

// Returns what is on screen, which for a CNPJ is the masked text and for a blank value the
// kNaoInformado text. An empty result therefore means that no field has that name.
QString TfrmIdentificacao::Valor(const QString &campo) const
{
    // The search goes through nested children too, which is needed because the fields sit inside
    // the group boxes.
    const auto *e = findChild<QLineEdit *>(campo);
    return e ? e->text() : QString();
}

} // namespace tavil::pos

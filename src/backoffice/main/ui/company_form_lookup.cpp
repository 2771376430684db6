#include "backoffice/main/ui/company_form.h"

#include <QComboBox>
#include <QLineEdit>

#include "backoffice/registrations/registry_lookups/registry_apply.h"
#include "backoffice/registrations/registry_lookups/ui/registry_lookup_dialog.h"
#include "shared/routines/text/text_normalization.h"

// The company form's registry look-up: the dialog opened on the document, its answer copied on "Aplicar".
namespace tavil::backoffice {

void TFormCadEmitente::spdbtnCNPJ_CPFClick()
{
    TfrmConsultaCadastro d(m_conexao, this);
    d.setUfCliente(ComboBoxUF->currentText());
    d.setCnpjCpf(shared::ApenasNumeros(DBEditCNPJ->text()));
    if ((executaDialogo ? executaDialogo(d) : d.exec()) != QDialog::Accepted)
        return;
    // The company's copy: the document always, the state registration, trade name and CNAE only when the
    // answer has them, the name, e-mail and address always, the city with its state when it has its code.
    const TDadosConsulta &r = d.retDados;
    const TAplicacaoConsulta a = AplicaDadosConsulta(r, DBEditCNPJ->text(), false);
    const auto texto = [&a](const char *coluna) { return a.colunas.value(QLatin1String(coluna)).toString(); };
    DBEditCNPJ->setText(a.documento);
    if (a.colunas.contains(QStringLiteral("INSC_ESTAD")))
        DBEditINSC_ESTAD->setText(texto("INSC_ESTAD"));
    DBEditNOME->setText(texto("NOME"));
    if (a.colunas.contains(QStringLiteral("NOME_FANTA")))
        DBEditNOME_FANTA->setText(texto("NOME_FANTA"));
    DBEditEMAIL_CONT->setText(texto("EMAIL_CONT"));
    if (!r.cnaeFiscal.cnae.isEmpty())
        DBEditCNAE->setText(r.cnaeFiscal.cnae);
    DBEditEND_LOGRAD->setText(texto("END_LOGRAD"));
    DBEditEND_NUMERO->setText(texto("END_NUMERO"));
    DBEditEND_COMPLE->setText(texto("END_COMPLE"));
    DBEditEND_BAIRRO->setText(texto("END_BAIRRO"));
    DBComboBoxEND_TIPO->setCurrentIndex(
        qMax(0, DBComboBoxEND_TIPO->findText(texto("END_TIPO"), Qt::MatchFixedString)));
    DBEditEND_CEP->setText(texto("END_CEP"));
    if (a.idCidade) {
        ComboBoxUF->setCurrentIndex(qMax(0, ComboBoxUF->findText(a.uf, Qt::MatchStartsWith)));
        carregaCidades();
        selecionaCidade(*a.idCidade);
    }
}

} // namespace tavil::backoffice

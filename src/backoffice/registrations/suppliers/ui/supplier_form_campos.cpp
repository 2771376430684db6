// The supplier form's field exits: state, CNPJ, postal codes, IE, e-mail and credit limit.
#include "backoffice/registrations/suppliers/ui/supplier_form_apoio.h"

namespace tavil::backoffice {

// Settles the state against the postal code first, because the foreign id and the city list both
// depend on the state that remains in the combo.
void TFormCadFornecedores::ComboBoxUFExit()
{
    QString uf = ComboBoxUF->currentText();
    if (const auto aviso = ChecaUFDoCEP(uf, KvDBEditCEP->text())) {
        shared::MostraMensagem(*aviso, MessageKind::Warning);
        // uf is the variable the check worked on. When it is not in the list, indexOf gives -1 and
        // qMax turns that into row 0, the blank.
        ComboBoxUF->setCurrentIndex(qMax(0, int(kUFs.indexOf(uf))));
    }
    // The foreign id can be typed just for the state "EX". The combo is read again because the
    // line above may have changed it.
    KvDBEditIdEstrangeiro->setEnabled(ComboBoxUF->currentText() == QLatin1String("EX"));
    // The current city's key goes along as the one to keep when the list is rebuilt for the state.
    filtraCidades(dblCIDADE_SIS, ComboBoxUF->currentText(), dblCIDADE_SIS->currentData().toInt());
}

void TFormCadFornecedores::KvDBEditCNPJExit()
{
    const QString texto = KvDBEditCNPJ->text().trimmed();
    if (texto.isEmpty() || !isVisible())
        return;
    // A wrong number stays in the field as typed, and the search for duplicates is skipped.
    if (!shared::ValidaCnpjCpf(texto)) {
        shared::MostraMensagem(QStringLiteral("CNPJ/CPF incorreto."), MessageKind::Information);
        return;
    }
    const QString digitos = shared::ApenasNumeros(texto);
    // The mask goes on before the duplicate check, since that check is given the field's text and
    // so compares the masked form. Eleven digits choose the CPF wording, any other accepted length
    // the CNPJ one.
    KvDBEditCNPJ->setText(shared::MascaraCnpjCpf(digitos));
    shared::VerificaDuplicidade(
        &m_conexao, QStringLiteral("TB_FORNECEDOR"), QStringLiteral("CNPJ"), KvDBEditCNPJ->text(),
        digitos.size() == 11 ? QStringLiteral("Este CPF já foi cadastrado para outro fornecedor")
                             : QStringLiteral("Este CNPJ já foi cadastrado para outro fornecedor"),
        QStringLiteral("ID_FORNEC"), CDSFORNECEDOR.id, true);
}

void TFormCadFornecedores::KvDBEditCEPExit()
{
    const QString cep = KvDBEditCEP->text();
    // The input mask keeps its hyphen in an empty field, so the text is "-" and not empty.
    // Counting digits is what detects a blank postal code.
    if (shared::ApenasNumeros(cep).isEmpty() || !isVisible())
        return;
    // The address from the postal-code history, then the CEP's state and its cities.
    shared::TEnderecoPeloCEP endereco{cbTipoEndereco->currentText(), KvDBEditLogradouro->text(),
                                      KvDBEditBairro->text(), dblCIDADE_SIS->currentData().toString()};
    // endereco starts with what the screen shows. When nothing is found, its idCidade still holds
    // the current city, which the filter below then keeps.
    if (shared::CompletaEnderecoPeloCEP(cep, endereco)) {
        if (const int tipo = cbTipoEndereco->findText(endereco.tipo); tipo >= 0)
            cbTipoEndereco->setCurrentIndex(tipo);
        KvDBEditLogradouro->setText(endereco.logradouro);
        KvDBEditBairro->setText(endereco.bairro);
    }
    const QString uf = shared::UfDoCep(cep);
    if (!uf.isEmpty() && ComboBoxUF->findText(uf) >= 0)
        ComboBoxUF->setCurrentIndex(ComboBoxUF->findText(uf));
    // The city must be selected before ComboBoxUFExit runs, as that method filters again and keeps
    // whatever city is current at that moment.
    filtraCidades(dblCIDADE_SIS, ComboBoxUF->currentText(), endereco.idCidade.toInt());
    ComboBoxUFExit();
}

void TFormCadFornecedores::KvDBEditIEExit()
{
    KvDBEditIE->setText(KvDBEditIE->text().trimmed());
    if (!isVisible())
        return;
    // The check reads the record and not the controls, so the screen is copied into it first.
    daTela();
    ValidaIEFornecedor(CDSFORNECEDOR, ContextoChecagemDoSistema(m_conexao, interacao));
}

void TFormCadFornecedores::KvDBEditEmailExit()
{
    // The text is the whole result: an empty one means the address was accepted.
    const QString aviso = AvisoEmailCliente(KvDBEditEmail->text(), false);
    if (aviso.isEmpty() || !isVisible())
        return;
    shared::MostraMensagem(aviso, MessageKind::Information);
    KvDBEditEmail->setFocus();
}

void TFormCadFornecedores::KvDBEditLimiteExit()
{
    if (!isVisible())
        return;
    platform::Currency limite;
    // Points go first as thousands marks, then the comma becomes the decimal point: "-1.234,56"
    // turns into "-1234.56". In the opposite order the new decimal point would be removed too,
    // giving "-123456".
    const QString texto =
        KvDBEditLimite->text().trimmed().remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    // Empty text, text that is no number, and zero or more all leave without a message. Just a
    // parsed negative value is reset to "0,00".
    if (texto.isEmpty() || !platform::Currency::tryParse(texto, &limite) || limite >= platform::Currency())
        return;
    shared::MostraMensagem(QStringLiteral("Este campo não pode aceitar valor negativo."),
                           MessageKind::Information);
    KvDBEditLimite->setText(QStringLiteral("0,00"));
    KvDBEditLimite->setFocus();
}

void TFormCadFornecedores::KvDBEditCEPCobrExit()
{
    const QString cep = KvDBEditCEPCobr->text();
    if (shared::ApenasNumeros(cep).isEmpty() || !isVisible())
        return;
    const QString uf = shared::UfDoCep(cep);
    if (uf.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("CEP inválido."), MessageKind::Information);
        KvDBEditCEPCobr->setFocus();
        return;
    }
    // A city already chosen marks the billing address as filled in, so a later visit to the postal
    // code does not overwrite it.
    if (dblCIDADE_SIS_COBR->currentData().toInt() > 0)
        return;
    int idCidade = 0;
    // Digits are compared so that punctuation cannot make two equal codes differ. An equal code
    // copies the main address with number and complement; another code is looked up, and idCidade
    // stays 0 if nothing is found.
    if (shared::ApenasNumeros(cep) != shared::ApenasNumeros(KvDBEditCEP->text())) {
        shared::TEnderecoPeloCEP endereco{cbTipoEnderecoCobr->currentText(), KvDBEditLogradCobr->text(),
                                          KvDBEditBairroCobr->text(), QString()};
        if (shared::CompletaEnderecoPeloCEP(cep, endereco)) {
            if (const int tipo = cbTipoEnderecoCobr->findText(endereco.tipo); tipo >= 0)
                cbTipoEnderecoCobr->setCurrentIndex(tipo);
            KvDBEditLogradCobr->setText(endereco.logradouro);
            KvDBEditBairroCobr->setText(endereco.bairro);
            idCidade = endereco.idCidade.toInt();
        }
    } else {
        // The main address's CEP: the billing address is the main one.
        cbTipoEnderecoCobr->setCurrentIndex(cbTipoEndereco->currentIndex());
        KvDBEditLogradCobr->setText(KvDBEditLogradouro->text());
        KvDBEditNumeroCobr->setText(KvDBEditNumero->text());
        KvDBEditComplCobr->setText(KvDBEditComplemento->text());
        KvDBEditBairroCobr->setText(KvDBEditBairro->text());
        idCidade = dblCIDADE_SIS->currentData().toInt();
    }
    if (ComboBoxUFCobr->findText(uf) >= 0)
        ComboBoxUFCobr->setCurrentIndex(ComboBoxUFCobr->findText(uf));
    ComboBoxUFCobrExit();
    // Runs after the state is set, because the list is built for the state now in the combo.
    // idCidade is the city to select, with 0 for none.
    filtraCidades(dblCIDADE_SIS_COBR, ComboBoxUFCobr->currentText(), idCidade);
}

// This warns and leaves the chosen state alone, unlike ComboBoxUFExit, which also resets the main
// state.
void TFormCadFornecedores::ComboBoxUFCobrExit()
{
    const QString aviso = AvisoEstadoDoCep(KvDBEditCEPCobr->text(), ComboBoxUFCobr->currentText(),
                                           QStringLiteral("de cobrança"));
    if (!aviso.isEmpty())
        shared::MostraMensagem(aviso, MessageKind::Information);
}

void TFormCadFornecedores::spdbtnCNPJ_CPFClick()
{
    TfrmConsultaCadastro d(m_conexao, this);
    d.setUfCliente(ComboBoxUF->currentText());
    d.setCnpjCpf(shared::ApenasNumeros(KvDBEditCNPJ->text()));
    if (executa(d) != QDialog::Accepted)
        return;
    // Asks just when Tag holds a stored supplier's key. A refusal returns before the record or the
    // screen is touched.
    if (Tag != 0 && !interacao->pergunta(QStringLiteral("Sobrescrever os dados atuais?"),
                                         QStringLiteral("Alteração de cadastro"), false))
        return;
    const TAplicacaoConsulta a =
        AplicaDadosConsulta(d.retDados, KvDBEditCNPJ->text(), KvDBEditCNPJ->isReadOnly());
    // What is typed must reach the record before the query's values are laid over it, because
    // paraTela redraws the controls from the record and would otherwise discard it.
    daTela();
    KvDBEditCNPJ->setText(a.documento);
    for (auto it = a.colunas.begin(); it != a.colunas.end(); ++it)
        CDSFORNECEDOR.define(it.key(), it.value());
    // The state is replaced just when the query brought a city, so the two change together.
    if (a.idCidade)
        CDSFORNECEDOR.uf = a.uf;
    // Comes after the loop, so this document wins over the one daTela took from the screen and
    // over a CNPJ among the columns.
    CDSFORNECEDOR.define(QStringLiteral("CNPJ"), a.documento);
    paraTela();
    KvDBEditContato->setFocus();
}

void TFormCadFornecedores::SpeedButtonCEPClick()
{
    TFCEP_Pesquisa d(this);
    d.edCEP->setText(KvDBEditCEP->text());
    if (executa(d) != QDialog::Accepted)
        return;
    // Saves the other typed fields into the record first, since paraTela below rewrites the screen
    // from it.
    daTela();
    CDSFORNECEDOR.define(QStringLiteral("END_CEP"), d.edCEP->text());
    // Cells of the chosen row: 1 is the street, 3 the district, 5 the state and 6 the city's key.
    CDSFORNECEDOR.define(QStringLiteral("END_LOGRAD"), d.celula(1));
    CDSFORNECEDOR.define(QStringLiteral("END_BAIRRO"), d.celula(3));
    CDSFORNECEDOR.uf = d.celula(5);
    bool ok = false;
    const int cidade = d.celula(6).toInt(&ok);
    if (ok)
        CDSFORNECEDOR.define(QStringLiteral("ID_CIDADE"), cidade);
    paraTela();
}

} // namespace tavil::backoffice

/*
 * Finds the supplier of a purchase from typed text, shows the candidates in a grid and copies the
 * chosen row to the header and the address edits. The "Tag" property of EditFornecedor carries the
 * chosen id, and 0 means the text still has to be resolved. PesquisaFornecedor searches,
 * EscolheFornecedorAtual commits the current row of cdsFornecedor, and PanelFornecedorExit settles
 * the choice on leaving the section. Both the search and the exit step also look for a duplicate
 * invoice.
 */
#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;

// --- supplier -------------------------------------------------------------------------------------------

std::optional<TModoPesquisa> TFormNFCompra::ModoPesquisa() const
{
    // The whole-field option wins if both are checked, and searching by the beginning is the
    // fallback, so the optional returned here is never empty.
    if (mniCampoInteiro->isChecked())
        return TModoPesquisa::CampoInteiro;
    if (mniContendo->isChecked())
        return TModoPesquisa::Contendo;
    return TModoPesquisa::ComecandoCom;
}

void TFormNFCompra::MostraGradeFornecedor(bool sim)
{
    DBGridFornecedor->setVisible(sim);
    // The panel grows to make room for the grid: with an edit 24 pixels high it opens to 100 and
    // closes back to 24. Raising it keeps the grid above the neighbouring widgets.
    PanelFornecedor->resize(PanelFornecedor->width(), sim ? EditFornecedor->height() + 76 : 24);
    if (sim)
        PanelFornecedor->raise();
}

void TFormNFCompra::EscolheFornecedorAtual()
{
    const int id = cdsFornecedor.fieldByName(QStringLiteral("ID_FORNEC")).asInteger();
    EditFornecedor->setText(cdsFornecedor.fieldByName(QStringLiteral("NOME")).asString());
    // Tag and header receive the id together. A positive Tag makes PanelFornecedorExit take the
    // supplier as settled instead of searching again.
    EditFornecedor->setProperty("Tag", id);
    dados.GravaCampoCabecalho("ID_FORNEC", id);
    // A null column gives an empty text, so nothing of the previous supplier stays in the edits
    // below.
    auto texto = [this](const char *campo) {
        const auto &f = cdsFornecedor.fieldByName(QString::fromLatin1(campo));
        return f.isNull() ? QString() : f.asString();
    };
    EditCNPJ->setText(texto("CNPJ"));
    EditEndereco->setText(texto("DESC_END_COMPLETO"));
    EditCidade->setText(texto("CIDADE"));
    EditUF->setText(texto("UF"));
}

void TFormNFCompra::EscolheFornecedorDaLista()
{
    // The id is entered as if it had been typed, and Tag goes back to 0 so that an earlier choice
    // does not influence the search that follows.
    EditFornecedor->setText(cdsFornecedor.fieldByName(QStringLiteral("ID_FORNEC")).asString());
    EditFornecedor->setProperty("Tag", 0);
    // Leaving the section runs its exit step already when the focus moved on; otherwise it runs here.
    if (PesquisaFornecedor() && DBGridFornecedor->isVisible())
        PanelFornecedorExit();
}

// Returns true only when the first row matches the text and the invoice is not a duplicate.
// Otherwise it returns false, and unless the text was empty the grid stays open for a choice.
bool TFormNFCompra::PesquisaFornecedor(bool nomeFantasia)
{
    const QString texto = EditFornecedor->text();
    if (texto.isEmpty())
        return false;
    TOpcoesPesquisaFornecedor op;
    op.modo = ModoPesquisa();
    op.tagId = EditFornecedor->property("Tag").toInt();
    op.nomeFantasia = nomeFantasia;
    op.modelo = dados.CampoCabecalho("NF_MODELO");
    op.chaveOrigem = dados.CampoCabecalho("NFE_ORIGEM");
    const TPesquisaPainel p = MontaPesquisaFornecedor(texto, op);
    if (p.textoEdit != texto)
        EditFornecedor->setText(p.textoEdit);
    MostraGradeFornecedor(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    shared::CarregaDataSet(m_conexao, cdsFornecedor, p.sql, p.valores);
    QApplication::restoreOverrideCursor();
    cdsFornecedor.first();
    // Read again because the query builder may have replaced the typed text, and the match must
    // use what the edit now shows.
    const QString atual = EditFornecedor->text();
    auto campo = [this](const char *c) {
        const auto &f = cdsFornecedor.fieldByName(QString::fromLatin1(c));
        return f.isNull() ? QString() : f.asString();
    };
    const bool temLinha = !cdsFornecedor.isEmpty();
    TFornecedorPesquisado linha;
    if (temLinha)
        linha = {cdsFornecedor.fieldByName(QStringLiteral("ID_FORNEC")).asInteger(), campo("NOME"),
                 campo("FONE_COMER"), campo("FONE_FAX"), campo("CNPJ")};
    // Only the first row is tested. A match further down is left for the user to pick in the grid.
    if (temLinha && FornecedorCorresponde(atual, linha)) {
        EscolheFornecedorAtual();
        // The supplier is already committed at this point; a duplicate only sends the focus back
        // and reports failure. The check is skipped while bXML is set.
        if (!bXML && VerificaNFDuplicada(dados.CampoCabecalho("NF_NUMERO"), dados.CampoCabecalho("NF_SERIE"),
                                         dados.CampoCabecalho("NF_MODELO"), QString::number(linha.id),
                                         dados.CampoCabecalho("ID_NFCOMPRA"))) {
            EditFornecedor->setFocus();
            return false;
        }
        DBEditDT_EMISSAO->setFocus();
        return true;
    }
    // If the first name does not contain the text, the text is selected so that the next key
    // replaces it. If it does, as with PAPEL in CASA DO PAPEL, the focus goes to the grid.
    if (!temLinha || !linha.nome.toUpper().contains(atual.toUpper()))
        EditFornecedor->selectAll();
    else if (DBGridFornecedor->isVisible())
        DBGridFornecedor->setFocus();
    return false;
}

void TFormNFCompra::PanelFornecedorExit()
{
    if (m_fechando)
        return;
    const QString texto = EditFornecedor->text().trimmed();
    if (texto.isEmpty()) {
        for (QLineEdit *e : {EditCNPJ, EditEndereco, EditCidade, EditUF})
            e->clear();
        MostraGradeFornecedor(false);
        return;
    }
    // Evaluated at each call, so it follows the dataset's cursor through the loop below; a closed
    // or empty dataset gives an empty name.
    auto nomeAtual = [this] {
        return cdsFornecedor.active() && !cdsFornecedor.isEmpty()
                   ? cdsFornecedor.fieldByName(QStringLiteral("NOME")).asString()
                   : QString();
    };
    if (EditFornecedor->property("Tag").toInt() <= 0) {
        if (texto.toUpper() != nomeAtual().toUpper()) {
            const TPesquisaPainel p = MontaLigacaoFornecedor(texto);
            shared::CarregaDataSet(m_conexao, cdsFornecedor, p.sql, p.valores);
            // Stops on the first name that begins with the text. Without one, the cursor returns
            // to the first row, which the looser test below may still accept.
            for (cdsFornecedor.first(); !cdsFornecedor.eof(); cdsFornecedor.next())
                if (nomeAtual().startsWith(texto, Qt::CaseInsensitive))
                    break;
            if (cdsFornecedor.eof())
                cdsFornecedor.first();
            else
                EditFornecedor->setText(nomeAtual());
        }
        // Containing the text is enough here: PAPEL finds no name beginning with it, yet CASA DO
        // PAPEL is accepted if it is the first row.
        if (!nomeAtual().isEmpty() && nomeAtual().trimmed().contains(texto, Qt::CaseInsensitive)) {
            EscolheFornecedorAtual();
        } else {
            // The text matched no supplier, so it is tried as a customer's document. If a customer
            // is found and the callback is set, that customer can be copied as a new supplier.
            iid_cliente = ClientePorDocumento(m_conexao, texto);
            shared::MostraMensagem(QStringLiteral("Fornecedor não encontrado"),
                                   platform::MessageKind::Information);
            if (iid_cliente > 0 && copiaClienteParaFornecedor) {
                const int novo = copiaClienteParaFornecedor();
                if (novo > 0) {
                    // The new id is searched like typed text. When it matches, Tag becomes
                    // positive, so the repeated exit step takes the branch for a settled supplier.
                    EditFornecedor->setText(QString::number(novo));
                    EditFornecedor->setProperty("Tag", 0);
                    PesquisaFornecedor();
                    if (!cdsFornecedor.isEmpty())
                        return PanelFornecedorExit();
                }
            }
            MostraGradeFornecedor(false);
            return;
        }
    } else {
        dados.GravaCampoCabecalho("ID_FORNEC", EditFornecedor->property("Tag").toInt());
    }
    CarregaEstadoEmpresa();
    // Both branches above have stored ID_FORNEC by now, so the header can supply the supplier for
    // this check.
    if (VerificaNFDuplicada(dados.CampoCabecalho("NF_NUMERO"), dados.CampoCabecalho("NF_SERIE"),
                            dados.CampoCabecalho("NF_MODELO"), dados.CampoCabecalho("ID_FORNEC"),
                            dados.CampoCabecalho("ID_NFCOMPRA"))) {
        EditFornecedor->setFocus();
        return;
    }
    // A customer id that came with a sale return is kept; otherwise it is cleared before the
    // lookup below.
    if (ID_NFDevolucaoVenda == 0)
        iid_cliente = 0;
    if (dados.CampoCabecalho("NF_NUMERO").toInt() == 0 || bNotaFiscal) {
        TFornecedorParte parte{cdsFornecedor.fieldByName(QStringLiteral("CNPJ")).asString(), nomeAtual(),
                               cdsFornecedor.fieldByName(QStringLiteral("INSC_ESTAD")).asString()};
        const QList<int> clientes = ClientesDoFornecedor(m_conexao, parte, 0);
        // With no matching customer, the supplier is handed to the callback, if one is set, and
        // the step ends. With several, the first is used and the user is told.
        if (clientes.isEmpty()) {
            if (copiaFornecedorParaCliente)
                copiaFornecedorParaCliente();
            MostraGradeFornecedor(false);
            return;
        }
        iid_cliente = clientes.first();
        if (clientes.size() > 1)
            shared::MostraMensagem(
                QStringLiteral("Foi encontrado mais de um fornecedor para o CPF/CNPJ da venda "
                               "selecionada.\rAltere o fornecedor se necessário."),
                platform::MessageKind::Information);
    }
    MostraGradeFornecedor(false);
}

void TFormNFCompra::btnFornecedorAlterarClick()
{
    if (shared::PermissoesFuncionarioModulo(shared::CodigoFuncionarioLogado, 2) !=
        QLatin1String("11100000")) {
        shared::MostraMensagem(QStringLiteral("Usuário sem permissão para acessar essa rotina."),
                               platform::MessageKind::Information);
        return;
    }
    QPointer<QWidget> referencia;
    shared::AbreFormularioRegistrado(QStringLiteral("TFormCadFornecedores"), shared::TModoAbertura::Modal,
                                     this, referencia, dados.CampoCabecalho("ID_FORNEC").toInt());
}

bool TFormNFCompra::VerificaNFDuplicada(const QString &numero, const QString &serie, const QString &modelo,
                                        const QString &idFornec, const QString &idNFCompra)
{
    return duplicidade.VerificaNFDuplicada(m_conexao, numero, serie, modelo, idFornec, idNFCompra);
}

} // namespace tavil::backoffice::purchase_form

/*
 * Validates the invoice's number, series and model as the focus leaves them, and fills number and
 * series from a registered series. The exits of the typed fields first push pending text into the
 * dataset with updateRecord and then read it back through the header. PanelNumeroExit and
 * ModeloExit return false after putting the focus back when a value is refused.
 */
#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"
#include "backoffice/documents/purchase/ui/secao_fornecedor_nfcompra.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;

// --- number ---------------------------------------------------------------------------------------------

bool TFormNFCompra::PanelNumeroExit()
{
    // Reports success while the window is closing, so that validation neither shows messages nor
    // pulls the focus back.
    if (m_fechando)
        return true;
    for (auto *e : {C4DBEditNF_NUMERO, DBEditNF_SERIE, C4DBEditNF_MODELO})
        e->updateRecord();
    TEntradaSecaoNumero e;
    e.numero = dados.CampoCabecalho("NF_NUMERO");
    e.serie = dados.CampoCabecalho("NF_SERIE");
    e.modelo = dados.CampoCabecalho("NF_MODELO");
    e.notaNova = Tag == 0;
    e.bNotaFiscal = bNotaFiscal;
    // The earlier confirmation is passed in, and the outcome below updates it for the next time
    // the section is left.
    e.bconfirmou_emitir_nfvenda = bconfirmou_emitir_nfvenda;
    e.ambiente = shared::LeParametro(m_conexao, QStringLiteral("NFE-AMBIENTE"));
    const TResultadoSecaoNumero r = SaiSecaoNumero(m_conexao, e);
    switch (r.saida) {
    // An empty number and a refused sequence end alike: the confirmation is withdrawn and the
    // focus returns to the number.
    case TSaidaNumero::NumeroVazio:
    case TSaidaNumero::SequenciaRecusada:
        bconfirmou_emitir_nfvenda = false;
        C4DBEditNF_NUMERO->setFocus();
        return false;
    case TSaidaNumero::SequenciaAceita:
        bconfirmou_emitir_nfvenda = true;
        bNFC_Eletronica = true;
        // The series returned by the check replaces the typed one.
        dados.GravaCampoCabecalho("NF_SERIE", r.serie);
        fornecedor->EditFornecedor->setFocus();
        return true;
    default:
        return true;
    }
}

bool TFormNFCompra::ModeloExit()
{
    C4DBEditNF_MODELO->updateRecord();
    if (ModeloValido(dados.CampoCabecalho("NF_MODELO")))
        return true;
    shared::MostraMensagem(QStringLiteral("Modelo inválido"), platform::MessageKind::Warning);
    C4DBEditNF_MODELO->setFocus();
    return false;
}

void TFormNFCompra::SerieExit()
{
    DBEditNF_SERIE->updateRecord();
    const QString serie = dados.CampoCabecalho("NF_SERIE");
    // The header is written only when the cleaned series differs, so passing through the field
    // unchanged leaves it untouched.
    const QString nova = SerieSemZeros(serie);
    if (nova != serie)
        dados.GravaCampoCabecalho("NF_SERIE", nova);
}

void TFormNFCompra::dblSerieModeloExit()
{
    if (dblSerieModelo->currentIndex() < 0)
        return;
    const int id = dblSerieModelo->currentData().toInt();
    // The scan leaves the dataset on the chosen series, and the code below reads number and series
    // from that current row. Reaching the end means the id is not there.
    for (CDSNFVENDA_GEN_ID.first(); !CDSNFVENDA_GEN_ID.eof(); CDSNFVENDA_GEN_ID.next())
        if (CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("ID_SERMOD")).asInteger() == id)
            break;
    if (CDSNFVENDA_GEN_ID.eof())
        return;
    // A next number of 0 means the series has no starting number yet, so the user is asked for
    // one. A dismissed prompt counts as empty text, and unless the number is stored the focus
    // returns to the list.
    if (CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("NF_PROXIMA")).asInteger() == 0) {
        const std::optional<QString> texto = perguntaNumeroSerie();
        if (GravaNumeroInicialSerie(m_conexao, id, texto.value_or(QString())) != TNumeroInicial::Gravado) {
            dblSerieModelo->setFocus();
            return;
        }
        // The list is filled again after the number is stored, so both the selection and the
        // dataset's position have to be found again from the saved id.
        PreencheSeriesProprias(bNotaFiscal);
        dblSerieModelo->setCurrentIndex(dblSerieModelo->findData(id));
        for (CDSNFVENDA_GEN_ID.first(); !CDSNFVENDA_GEN_ID.eof(); CDSNFVENDA_GEN_ID.next())
            if (CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("ID_SERMOD")).asInteger() == id)
                break;
    }
    if (!dblSerieModelo->currentText().isEmpty())
        LabelSerieModelo->setText(dblSerieModelo->currentText());
    const int proxima = CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("NF_PROXIMA")).asInteger();
    LabelNumeroNotaFiscal->setText(sale_form::RotuloNumeroNF(proxima));
    dados.GravaCampoCabecalho("NF_SERIE",
                              CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("NF_SERIE")).asString());
    dados.GravaCampoCabecalho("NF_NUMERO", proxima);
    if (!bNotaFiscal)
        dblSerieModelo->hide();
}

bool TFormNFCompra::VerificaNFDuplicada(const QString &numero, const QString &serie, const QString &modelo,
                                        const QString &idFornec, const QString &idNFCompra)
{
    return duplicidade.VerificaNFDuplicada(m_conexao, numero, serie, modelo, idFornec, idNFCompra);
}

} // namespace tavil::backoffice::purchase_form

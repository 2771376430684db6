// The return picker's "Documentos sem vínculo": references to documents that are not in the database, typed
// in the edits of their type, checked before they are kept, and changed again from their row.
#include "form_pesquisa_devolucao.h"

#include "shared/routines/messages/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>

namespace tavil::backoffice::sale_imports {

void TFormNFVenda_Pesquisa_Devolucao::DefineModelo02()
{
    m_modelo02 = true;
    pgcPesquisa->setTabVisible(0, false);
    pgcPesquisa->setTabVisible(1, true);
    pgcPesquisa->setCurrentIndex(1);
    for (QWidget *w : std::initializer_list<QWidget *>{chbxDevolucaoTotal, chbxRetorno, btnSeriais})
        w->hide();
    {
        const QSignalBlocker bloqueio(rgTipoDocumento);
        rgTipoDocumento->clear();
        rgTipoDocumento->addItem(QStringLiteral("Nota de venda a Consumidor Final (Modelo 02)"));
    }
    AjustaTipoVinculo();
    edtDataVinculo->setFocus();
}

void TFormNFVenda_Pesquisa_Devolucao::DefineVinculosManuais(std::vector<TVinculoManual> vinculos)
{
    m_vinculos = std::move(vinculos);
    MostraVinculos();
}

void TFormNFVenda_Pesquisa_Devolucao::AjustaTipoVinculo()
{
    const auto tipo = m_modelo02 ? tvModelo1 : TTipoVinculoManual(rgTipoDocumento->currentIndex());
    // by key only the key; a model 1/1A note its date, series, model, number, state and CNPJ; a coupon the
    // fiscal printer's register number (kept as the series) and its COO (kept as the number)
    const auto mostra = [this](QWidget *w, bool visivel) {
        w->setEnabled(visivel);
        m_formVinculo->setRowVisible(w, visivel);
    };
    mostra(edtChave, tipo == tvChave);
    mostra(edtDataVinculo, tipo == tvModelo1);
    for (QWidget *w : std::initializer_list<QWidget *>{edtModelo, cbxUF, edtCNPJVinculo})
        mostra(w, tipo == tvModelo1);
    mostra(edtSerieVinculo, tipo != tvChave);
    mostra(edtNumeroVinculo, tipo != tvChave);
    if (auto *r = qobject_cast<QLabel *>(m_formVinculo->labelForField(edtSerieVinculo)))
        r->setText(tipo == tvCupom ? QStringLiteral("Número do Caixa do ECF:") : QStringLiteral("Série:"));
    if (auto *r = qobject_cast<QLabel *>(m_formVinculo->labelForField(edtNumeroVinculo)))
        r->setText(tipo == tvCupom ? QStringLiteral("COO:") : QStringLiteral("Número:"));
    // what the type does not use is cleared (not while a stored row is shown)
    if (m_carregandoVinculo) {
    } else if (tipo == tvChave) {
        edtSerieVinculo->clear();
        edtNumeroVinculo->clear();
    } else {
        edtChave->clear();
    }
    if (m_modelo02) {
        edtModelo->setText(QStringLiteral("02"));
        edtModelo->setEnabled(false);
    }
}

bool TFormNFVenda_Pesquisa_Devolucao::LeVinculoDasEdicoes(TVinculoManual &v)
{
    const auto tipo = m_modelo02 ? tvModelo1 : TTipoVinculoManual(rgTipoDocumento->currentIndex());
    if (m_modelo02)
        v.FINALIDADE = QStringLiteral("1");
    v.DT_EMISSAO = QDate();
    v.MODELO = v.SERIE = v.UF = v.CNPJ = QString();
    v.CHAVE = edtChave->text();
    v.NUMERO = edtNumeroVinculo->text();
    if (tipo == tvModelo1) {
        v.DT_EMISSAO = edtDataVinculo->date();
        v.MODELO = edtModelo->text().trimmed();
        v.SERIE = edtSerieVinculo->text().trimmed();
        v.UF = cbxUF->currentText();
        v.CNPJ = edtCNPJVinculo->text().trimmed();
    } else if (tipo == tvCupom) {
        v.SERIE = edtSerieVinculo->text().trimmed();
    }
    const TConferenciaVinculo r = ConfereVinculoManual(v, tipo);
    if (r.descartar)
        return false;
    if (!r.mensagem.isEmpty()) {
        shared::MostraMensagem(r.mensagem, r.warning ? platform::MessageKind::Warning
                                                     : platform::MessageKind::Information);
        return false;
    }
    return true;
}

void TFormNFVenda_Pesquisa_Devolucao::LimpaEdicoesVinculo()
{
    m_vinculoAtual = -1;
    for (QLineEdit *e : {edtChave, edtModelo, edtSerieVinculo, edtNumeroVinculo, edtCNPJVinculo})
        e->clear();
    if (m_modelo02)
        edtModelo->setText(QStringLiteral("02"));
    rgTipoDocumento->setEnabled(true);
}

void TFormNFVenda_Pesquisa_Devolucao::btnIncluirVinculoClick()
{
    // the edits of a chosen row go on being that row's: a new reference starts from empty edits
    if (m_vinculoAtual >= 0) {
        LimpaEdicoesVinculo();
        MostraVinculos();
        return;
    }
    TVinculoManual v;
    if (!LeVinculoDasEdicoes(v))
        return;
    m_vinculos.push_back(v);
    LimpaEdicoesVinculo();
    MostraVinculos();
}

void TFormNFVenda_Pesquisa_Devolucao::btnSemVinculoOKClick()
{
    if (m_vinculoAtual < 0 || m_vinculoAtual >= int(m_vinculos.size())) {
        btnIncluirVinculoClick();
        return;
    }
    TVinculoManual v = m_vinculos[size_t(m_vinculoAtual)];
    if (!LeVinculoDasEdicoes(v))
        return;
    m_vinculos[size_t(m_vinculoAtual)] = v;
    LimpaEdicoesVinculo();
    MostraVinculos();
}

int TFormNFVenda_Pesquisa_Devolucao::IndiceVinculo(int linha) const
{
    int visivel = -1;
    for (std::size_t i = 0; i < m_vinculos.size(); ++i)
        if (m_vinculos[i].STATUSGRAVACAO != QLatin1String("D") && ++visivel == linha)
            return int(i);
    return -1;
}

void TFormNFVenda_Pesquisa_Devolucao::CarregaVinculo(int linha)
{
    if (m_mostrandoVinculos)
        return;
    const int i = IndiceVinculo(linha);
    if (i < 0)
        return;
    m_vinculoAtual = i;
    const TVinculoManual &v = m_vinculos[size_t(i)];
    // the row's type, its layout and its values; the type stays locked until "Alterar"
    m_carregandoVinculo = true;
    if (!m_modelo02)
        rgTipoDocumento->setCurrentIndex(int(TipoDoVinculo(v.TIPO)));
    AjustaTipoVinculo();
    m_carregandoVinculo = false;
    edtChave->setText(v.CHAVE);
    if (v.DT_EMISSAO.isValid())
        edtDataVinculo->setDate(v.DT_EMISSAO);
    if (!m_modelo02)
        edtModelo->setText(v.MODELO);
    edtSerieVinculo->setText(v.SERIE);
    edtNumeroVinculo->setText(v.NUMERO);
    cbxUF->setCurrentIndex(std::max(0, cbxUF->findText(v.UF)));
    edtCNPJVinculo->setText(v.CNPJ);
    rgTipoDocumento->setEnabled(false);
}

void TFormNFVenda_Pesquisa_Devolucao::btnExcluirVinculoClick()
{
    // a stored reference (one with its key) is marked for deletion, a new one goes at once
    if (const int i = IndiceVinculo(grdVinculos->currentRow()); i >= 0) {
        if (m_vinculos[size_t(i)].ID_NFVVINCMAN <= 0)
            m_vinculos.erase(m_vinculos.begin() + i);
        else
            m_vinculos[size_t(i)].STATUSGRAVACAO = QStringLiteral("D");
    }
    LimpaEdicoesVinculo();
    MostraVinculos();
}

void TFormNFVenda_Pesquisa_Devolucao::MostraVinculos()
{
    m_mostrandoVinculos = true;
    grdVinculos->setRowCount(0);
    for (const TVinculoManual &v : m_vinculos) {
        if (v.STATUSGRAVACAO == QLatin1String("D"))
            continue;
        const int r = grdVinculos->rowCount();
        grdVinculos->insertRow(r);
        const QStringList textos{v.TIPO,   v.CHAVE, v.DT_EMISSAO.toString(QStringLiteral("dd/MM/yyyy")),
                                 v.MODELO, v.SERIE, v.NUMERO,
                                 v.CNPJ};
        for (int k = 0; k < textos.size(); ++k)
            grdVinculos->setItem(r, k, new QTableWidgetItem(textos[k]));
    }
    grdVinculos->setCurrentCell(-1, -1);
    m_mostrandoVinculos = false;
}

} // namespace tavil::backoffice::sale_imports

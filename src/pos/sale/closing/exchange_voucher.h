#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>

#include "platform/dataset/client_dataset.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}
namespace tavil::pos {
struct TItensVendaAberta;
}

// The exchange voucher ("COMPROVANTE  DE TROCA", not a fiscal document) without widgets: its five
// parameters, the list of the sale's items the cashier marks, the marks written back to the sale's items
// and to the database, the end of the exchange period and the printing of the voucher (80 mm or 58 mm roll)
// through the station's printer settings. The item dialog TFCompTroca shows this list.
namespace tavil::pos::fechamento {

using platform::dataset::ClientDataSet;

class TComprovanteTroca
{
public:
    static QString PARAM_Imp_ValeTroca() { return QStringLiteral("NFCE_IMP_COMP_TROCA"); }
    static QString Descr_PARAM_Imp_ValeTroca()
    {
        return QStringLiteral("Habilitar opção para imprimir Comprovante de Troca na venda");
    }
    static QString PARAM_TipoImp_ValeTroca() { return QStringLiteral("NFCE_TIPO_IMP_COMP_TROCA"); }
    static QString Descr_PARAM_TipoImp_ValeTroca()
    {
        return QStringLiteral("Tipo da impressão: 0 - por documento; 1 - por item");
    }
    static QString PARAM_Dias_ValeTroca() { return QStringLiteral("NFCE_DIAS_TROCA"); }
    static QString Descr_PARAM_Dias_ValeTroca() { return QStringLiteral("Prazo máximo em dias para realizar a troca"); }
    static QString PARAM_Itens_ValeTroca() { return QStringLiteral("NFCE_ITENS_COMP_TROCA"); }
    static QString Descr_PARAM_Itens_ValeTroca()
    {
        return QStringLiteral("Se imprime todos ou marca os itens que serão impressos");
    }
    static QString PARAM_Agrupar_ValeTroca() { return QStringLiteral("NFCE_AGRUPAR_ITENS_COMP_TROCA"); }
    static QString Descr_PARAM_Agrupar_ValeTroca()
    {
        return QStringLiteral("Agrupar ou não itens iguais na seleção/impressão");
    }
    static QString Msg_DocCancelado()
    {
        return QStringLiteral("O Comprovante de Troca não pode ser impresso para documento cancelado.");
    }

    // Reads the five parameters.
    explicit TComprovanteTroca(platform::db::Connection &conexao);

    bool bComp_Troca() const { return FbComp_Troca; }
    int iTipoComp_Troca() const { return FiTipoComp_Troca; }
    bool bSolicitar_Itens() const { return FbSolicitar_Itens; }
    bool bAgrupar_Itens() const { return FbAgrupar_Itens; }
    int iDias_Troca() const { return FiDias_Troca; }

    // The source dataset's field names (code, description, mark, item number).
    QString sCampoID = QStringLiteral("ID_IDENTIFICADOR");
    QString sCampoDescricao = QStringLiteral("PRODUTO");
    QString sCampoChecado = QStringLiteral("CHECADO");
    QString sCampoNumItem = QStringLiteral("NUM_ITEM");

    // ID_IDENTIFICADOR, PRODUTO, CHECADO ("S"/"N"), NUM_ITEM; ordered by NUM_ITEM.
    ClientDataSet CDSItens;

private:
    // A source item as the list takes it.
    struct TItemDoc
    {
        QVariant id;
        QString descricao;
        QVariant numero;
        QString checado; // "S", else not marked
    };
    void mapeia(const std::vector<TItemDoc> &itens);
    // The list's mark of the item with that code (grouping) or else that number; empty when it has none.
    QString marcaDe(const QString &chave) const;

public:
    // "Todos" as the filling left it: 1 every row marked, 0 none, -1 mixed (the box keeps its state).
    int todosMarcados = -1;

    // Fills the list from the source (grouped by product code when grouping is on); a null source raises.
    void Mapear_ItensDoc(ClientDataSet *fonte);
    // The same from the open sale's items (code, description, exchange-voucher mark, number).
    void Mapear_ItensDoc(const TItensVendaAberta &itens);
    bool TemItem_Marcado() const;
    // Every item of the open sale: marked when forced, else the matching row's mark (by code when grouping,
    // by item number otherwise); an item the list has no row for keeps its mark.
    void Atualizar_ItensVenda(TItensVendaAberta &itens, bool bForcar_Checado) const;
    // The marks changed since the list was filled, written to that sale's items; true when one was.
    bool Atualizar_BaseItensDoc(int idNFVenda);
    // Every row's mark (the "Todos" box); toggles one row's.
    void MarcaTodos(bool marcar);
    void AlternaMarca();
    // True (with the message) when the period of a sale of that date is over.
    bool Passou_DataTroca(const QDate &dtVenda) const;
    QDate UltimoDiaTroca(const QDate &dtVenda) const;
    // Prints the vouchers of the recorded sale (the sale is then marked); the text of the refusal shown
    // stops it. Printer failures raise ErroImpressao.
    void Imprime_comprovante_Troca(int iIDNFVenda);

    // The station settings file (default TCFeDados::sArquivoIni) and the clock (tests).
    QString arquivoIni;
    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };
    // The layouts the last printing prepared (one per voucher), for the tests' PDFs.
    std::vector<std::shared_ptr<platform::report::Report>> ultimosComprovantes;

private:
    platform::db::Connection &m_conexao;
    bool FbComp_Troca = false, FbSolicitar_Itens = false, FbAgrupar_Itens = false;
    int FiTipoComp_Troca = 0, FiDias_Troca = 15;
};

// The voucher's layout: Page1 on 80 mm paper, Page2 on 58 mm, with the datasets "Emitente" (one row) and
// "frxDBItensTroca" (ID_IDENTIFICADOR, PRODUTO) and the variables NomeRazao ... DataTroca.
std::unique_ptr<platform::report::Report> LayoutComprovanteTroca();

} // namespace tavil::pos::fechamento

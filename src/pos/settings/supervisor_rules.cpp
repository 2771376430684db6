/*
 * Decides whether an operation needs the supervisor's password, checks the settings before a save
 * and lists the accounts for bleed and supply. The operation check works on flags packed into one
 * number from 0 to 31; the short overload reads that number and the discount ceiling from the
 * station's ini file and passes them, with the installed prompt, to the full one. The prompt is
 * the state shared between calls: until DefinePedidoSenhaSupervisor sets it, an operation that
 * needs a password is refused. The save checks look at the values and boxes passed in and write
 * nothing.
 */
#include "pos/settings/supervisor_rules.h"

#include <QDebug>
#include <QTime>

#include "platform/core/field_type.h"
#include "platform/db/query.h"
#include "pos/settings/settings_keys.h"
#include "pos/settings/settings_store.h"
#include "pos/station/station_files.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::pos {

namespace {

// Holds the one prompt the functions below share. It is returned by reference so that it can be
// replaced, and it starts out empty, so callers test it before use.
std::shared_ptr<IPedidoSenhaSupervisor> &pedidoPrograma()
{
    static std::shared_ptr<IPedidoSenhaSupervisor> p;
    return p;
}

const QString kSat = QStringLiteral("SAT");

} // namespace

bool IdSupervisorValido(int id)
{
    // 31 is 1 + 2 + 4 + 8 + 16, all five flags on; inside the range each number stands for exactly
    // one combination.
    return id >= 0 && id <= 31;
}

// Takes the weights off from 16 down, so each comparison sees just the smaller flags that are
// left. 21 gives bleed/supply and leaves 5, skips 8, gives every discount and leaves 1, the master
// switch. Starting from the small weights would misread the number, since 16 is also >= 1.
TFlagsSupervisor DecodificaIdSupervisor(int id)
{
    if (!IdSupervisorValido(id))
        return {true, true, true, true, true};
    TFlagsSupervisor f;
    if (id >= 16) {
        f.bSangriaSuprimento = true;
        id -= 16;
    }
    if (id >= 8) {
        f.bDescontosAcimaTeto = true;
        id -= 8;
    }
    if (id >= 4) {
        f.bTodosDescontos = true;
        id -= 4;
    }
    if (id >= 2) {
        f.bCancelamentoDocumentos = true;
        id -= 2;
    }
    f.bSolicitarSenha = id >= 1;
    return f;
}

// Not a full inverse of DecodificaIdSupervisor: with the master switch off the other boxes are
// lost. Master, documents and ceiling together give 1 + 2 + 8 = 11.
int CodificaIdSupervisor(const TFlagsSupervisor &f)
{
    if (!f.bSolicitarSenha)
        return 0;
    return 1 + (f.bCancelamentoDocumentos ? 2 : 0) + (f.bTodosDescontos ? 4 : 0) +
           (f.bDescontosAcimaTeto ? 8 : 0) + (f.bSangriaSuprimento ? 16 : 0);
}

// Walks the weights as DecodificaIdSupervisor does, but tests the operation as each flag comes off
// and gathers the answer in `pede`. The higher flags ask without looking at the master switch: ID
// 8 still guards discounts above the ceiling, although CodificaIdSupervisor yields no even number
// except 0.
bool AutorizacaoSupervisor(int iCodigo, platform::Currency percentual, int id, int teto,
                           IPedidoSenhaSupervisor &pedido)
{
    if (!IdSupervisorValido(id)) {
        qWarning().noquote() << "SUPERVISOR/ID fora das opções da janela de configurações:" << id
                             << "- todas as opções são consideradas marcadas.";
        // With every flag on, flag 4 catches all discounts, so the ceiling makes no difference
        // here.
        id = 31;
    }
    int codigo = iCodigo;
    bool pede = false;
    if (id >= 16) {
        id -= 16;
        pede = pede || codigo == OperacaoSangria;
    }
    if (id >= 8) {
        id -= 8;
        // Strictly above: with a ceiling of 10, a discount of 10 passes this flag and one of 11
        // asks.
        pede = pede || (codigo == OperacaoDesconto && percentual > platform::Currency(teto));
    }
    if (id >= 4) {
        // The discount code 8 becomes 4, this flag's own weight, after the ceiling test has
        // compared it with 8.
        if (codigo == OperacaoDesconto)
            codigo = 4;
        id -= 4;
        pede = pede || codigo == 4;
    }
    if (id >= 2) {
        id -= 2;
        pede = pede || codigo == OperacaoCancelamento;
    }
    if (id >= 1)
        pede = pede || codigo == OperacaoGeral;
    pede = pede || codigo == OperacaoSempre;
    // The prompt opens only when a flag or code 0 asked; otherwise the operation passes without
    // showing it.
    return !pede || pedido.confirmaSenha();
}

void DefinePedidoSenhaSupervisor(std::shared_ptr<IPedidoSenhaSupervisor> pedido)
{
    pedidoPrograma() = std::move(pedido);
}

bool ConfirmaSenhaSupervisor()
{
    return pedidoPrograma() && pedidoPrograma()->confirmaSenha();
}

bool AutorizacaoSupervisor(int iCodigo, platform::Currency percentual)
{
    const QString arquivo = ArquivoIniEstacao();
    const int tipo = int(platform::FieldType::ftInteger);
    // Both numbers are requested on each call and default to 0. With ID 0, code 0 is the one
    // operation that still asks.
    const int id =
        shared::LeParametroIni(arquivo, QStringLiteral("SUPERVISOR"), QStringLiteral("ID"), tipo, 0).toInt();
    const int teto =
        shared::LeParametroIni(arquivo, QStringLiteral("SUPERVISOR"), QStringLiteral("Teto"), tipo, 0)
            .toInt();
    // Answers no when no prompt is installed. Passing an object instead of returning false early
    // lets operations that need no password go through.
    struct Recusa : IPedidoSenhaSupervisor
    {
        bool confirmaSenha() override { return false; }
    } recusa;
    // Borrowed pointer: ownership stays with the shared prompt, which must not be replaced while
    // it is waiting for an answer.
    IPedidoSenhaSupervisor *pedido = pedidoPrograma() ? pedidoPrograma().get() : &recusa;
    return AutorizacaoSupervisor(iCodigo, percentual, id, teto, *pedido);
}

bool HorarioVazio(const QString &texto)
{
    QString t = texto;
    // Drops the separator and the mask's blanks: "__:__" becomes empty, while "1_:__" leaves "1",
    // counts as filled in and is left for HorarioValido to reject.
    t.remove(QLatin1Char(':')).remove(QLatin1Char('_'));
    return t.trimmed().isEmpty();
}

bool HorarioValido(const QString &texto)
{
    // Hours run from 00 to 23, so "23:59" is valid and "24:00" is not.
    return QTime::fromString(texto.trimmed(), QStringLiteral("hh:mm")).isValid();
}

// Returns at the first failure, so the order of the blocks decides which message appears when
// several apply. The two booleans in each result are caixaAtencao and pedeSenhaSupervisor, in that
// order.
std::optional<TFalhaVerificacao> VerificaGravacaoConfiguracoes(const TValoresConfiguracao &v,
                                                               const TFlagsSupervisor &caixas)
{
    using platform::MessageKind;
    const QString ambiente = v.valor(QStringLiteral("NFCE_AMBIENTE"));
    if ((ambiente == QLatin1String("1") || ambiente == QLatin1String("2")) &&
        v.valor(QStringLiteral("NFCE_SERIE_PRODUCAO")).trimmed().isEmpty())
        return TFalhaVerificacao{1,
                                 QStringLiteral("Para NFC-e em produção é necessário informar a série."),
                                 MessageKind::Information,
                                 false,
                                 false,
                                 paginas::ConfigNFCe,
                                 "edtSerie"};

    // Printing and showing the values depend on the blind closing. This is the one failure that
    // sets pedeSenhaSupervisor.
    if (!v.ligado(QStringLiteral("NFCE_FECHAMENTO_CAIXA_CEGAS")) &&
        (v.ligado(QStringLiteral("NFCE_IMPRIMIR_CAIXA_CEGAS")) ||
         v.ligado(QStringLiteral("NFCE_MOSTRAR_CAIXA_CEGAS"))))
        return TFalhaVerificacao{
            2,
            QStringLiteral(
                "A opção Imprimir Relatório e Mostrar valores na aba Supervisor, só podem estar ativas, "
                "caso a opção fechamento as cegas estiver habilitada."),
            MessageKind::Information,
            false,
            true,
            paginas::Supervisor,
            {}};

    // Has to look at the raw boxes: once encoded, a master switch that is off gives 0 and the
    // linked boxes could no longer be seen.
    if (!caixas.bSolicitarSenha &&
        (caixas.bCancelamentoDocumentos || caixas.bTodosDescontos || caixas.bDescontosAcimaTeto ||
         v.ligado(QStringLiteral("NFCE_SENHA_DESISTENCIA_VENDA")) ||
         v.ligado(QStringLiteral("NFCE_SENHA_TROCAR_CAIXA")) ||
         v.ligado(QStringLiteral("NFCE_SENHA_CONTINGENCIA")) || caixas.bSangriaSuprimento))
        return TFalhaVerificacao{
            3,
            QStringLiteral("A opção \"Solicitar senha de supervisor/gerente\" está desmarcada, "
                           "porém opções vinculadas estão marcadas. Por favor verifique."),
            MessageKind::Information,
            false,
            false,
            paginas::Supervisor,
            {}};

    // Concerns a SAT that is not local. One blank field, address or port, is enough to fail, and
    // the address control is named in both cases.
    if (v.valor(QStringLiteral("CAIXA/TIPOCFE")) == kSat && !v.ligado(QStringLiteral("SAT/LOCAL")) &&
        (v.valor(QStringLiteral("SAT/SERVERIP")).trimmed().isEmpty() ||
         v.valor(QStringLiteral("SAT/SERVERPORTA")).trimmed().isEmpty()))
        return TFalhaVerificacao{
            4,
            QStringLiteral(
                "Para utilizar o SAT conectado em outro computador deve ser informado o IP e a porta do "
                "servidor"),
            MessageKind::Error,
            false,
            false,
            paginas::ConfigSAT,
            "edtSatServidorIP"};

    if (v.ligado(QStringLiteral("NFCE_FECHAR_CAIXA_OBRIGAR"))) {
        const QString horario = v.valor(QStringLiteral("NFCE_FECHAR_CAIXA_HORARIO"));
        // Tested before the format, because an empty time is invalid too and would otherwise get
        // the second message. Both failures carry number 5.
        if (HorarioVazio(horario))
            return TFalhaVerificacao{
                5,
                QStringLiteral("Informe um horário para fechamento obrigatório do caixa do dia anterior!"),
                MessageKind::Information,
                true,
                false,
                paginas::Supervisor,
                "edtFecharCaixaHorario"};
        if (!HorarioValido(horario))
            return TFalhaVerificacao{
                5,
                QStringLiteral(
                    "Informe um horário válido para fechamento obrigatório do caixa do dia anterior!"),
                MessageKind::Information,
                true,
                false,
                paginas::Supervisor,
                "edtFecharCaixaHorario"};
    }

    // A port made up of spaces counts as none.
    if (v.ligado(QStringLiteral("GAVETA/NFCE_GAVETA_USAR_COMANDO")) &&
        v.valor(QStringLiteral("GAVETA/NFCE_PORTA_IMPRESSORA")).trimmed().isEmpty())
        return TFalhaVerificacao{
            6,
            QStringLiteral("Para utilizar o comando de abrir gaveta, selecione a porta da "
                           "impressora."),
            MessageKind::Information,
            false,
            false,
            paginas::Gaveta,
            "cbPortaImpressora"};
    return std::nullopt;
}

std::vector<TContaSangria> ContasSangriaSuprimento(platform::db::Connection &conexao)
{
    // A null STATUS counts as active. A null COD_CONTA drops out, since its length compares as
    // unknown.
    platform::db::Query q(
        conexao, QStringLiteral("select ID_CTAPLA, COD_CONTA, DESCRICAO from TB_PLANO_CONTAS where "
                                "coalesce(STATUS, 'A') = 'A' and char_length(trim(COD_CONTA)) >= 13 and "
                                "COD_CONTA not starting with '1.01.01.02.' and COD_CONTA not starting with "
                                "'1.01.01.07.' and ID_CTAPLA <> 5 order by COD_CONTA"));
    std::vector<TContaSangria> r;
    // Fields are read by position, so the order of the select list must match TContaSangria.
    for (q.open(); !q.eof(); q.next())
        r.push_back(
            {q.field(0).asInteger(), q.field(1).asString().trimmed(), q.field(2).asString().trimmed()});
    return r;
}

} // namespace tavil::pos

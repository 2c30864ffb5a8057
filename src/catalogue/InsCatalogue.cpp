#include "catalogue/InsCatalogue.h"

#include "catalogue/CatalogueRows.h"

namespace InsCatalogue {

// The function-block calls depend on the project: the program group fills
// them in, so the catalogue holds the group empty.
void AddFunctionBlockCallGroup(QList<InsGroup>& groups) {
    groups.append(Catalogue::MakeGroup("调用功能块"));
}

namespace {

using Builder = void (*)(QList<InsGroup>&);

// The builders in the order in which they stand.
const Builder Builders[] = {
    AddBusGroup,          AddAppliedGroup,     AddBasicSystemGroup,       AddBitOutputGroup,
    AddCounterInputGroup, AddPulseOutputGroup, AddFunctionBlockCallGroup, AddContactGroup,
    AddSerialCommGroup,
};

}  // namespace

QList<InsGroup> BuilderOrder() {
    QList<InsGroup> groups;
    for (Builder add : Builders)
        add(groups);
    return groups;
}

QList<InsGroup> LibraryOrder() {
    QList<InsGroup> groups;
    for (Builder add : Builders)
        if (add != AddFunctionBlockCallGroup) add(groups);
    AddFunctionBlockCallGroup(groups);
    return groups;
}

}  // namespace InsCatalogue
